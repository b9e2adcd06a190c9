#pragma once

class AudioCtrl;
class AudioPlayer;
class Node;

// The sound player's place in the scene: a node "audio" under parent carrying the AudioCtrl,
// its player set to audio and every clip field to the clip of its own name, with the five
// pattern fanfares for pattern indexes 0 to 4 (the single rows and the four corners have none).
// The clips themselves are given to the player by SoundBank::Install.
struct AudioScene {
  static constexpr int prizeFanfares = 5;

  static AudioCtrl* Build(Node& parent, AudioPlayer& audio);
};
