#pragma once

class AudioCtrl;
class AudioPlayer;
class Node;

// The sound player's node, added as a new last child "audio" of parent and carrying the
// AudioCtrl: its player set to audio and every clip field to the clip of its own name
// ("sndPay"), with sndPrizeMask holding the five fanfares "sndPrizeMask0" to "sndPrizeMask4" for
// pattern indexes 0 to 4 (the single rows and the four corners have none). The clips themselves
// are given to the player by SoundBank::Install, once, at start-up.
AudioCtrl* BuildAudio(Node& parent, AudioPlayer& audio);
