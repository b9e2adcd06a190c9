/*
 * Synthesises the sound effects as short tunes and hands them to the audio player. Each maker
 * function sizes a PcmTrack in seconds, layers tones, bells, thumps or noise on it at given start
 * times, and closes with Finish, which takes the clip's name and peak. clipTable pairs the names
 * with the makers; the lookups of SoundBank all work from it, so a new sound needs a maker and a
 * row there. Install goes through the finished clips and prefers a file of the same name when one
 * loads.
 */
#include "sound/SoundBank.h"

#include <array>
#include <cstddef>
#include <filesystem>

#include "platform/core/Backend.h"
#include "platform/sound/PcmTrack.h"

// The tunes of the game's clips. Each is written on a PcmTrack and levelled by its Finish peak so
// that the clips sit together: short interface sounds lower, fanfares higher.

namespace {

using Voice = PcmTrack::Voice;
using Wave = PcmTrack::Wave;

// Turns a MIDI note number into the frequency that the track's calls take: 12 numbers make an
// octave and 7 a fifth, so 79 lies an octave above 67.
float Midi(int note) {
  return PcmTrack::Midi(note);
}

// Voices shared by several clips.
const Voice brass{.wave = Wave::Saw,
                  .env = {.attack = 0.018f, .decay = 0.5f, .sustain = 0.55f, .release = 0.08f},
                  .rolloff = 0.72f,
                  .vibrato = 0.006f};
// With a sustain of 0 a note dies away after its 0.12 s decay however long it is held, so a tune
// that needs a lasting end lays an organ tone under it, as BonusAgain does.
const Voice pluck{.wave = Wave::Triangle,
                  .env = {.attack = 0.003f, .decay = 0.12f, .sustain = 0.0f, .release = 0.04f}};
const Voice organ{.wave = Wave::Organ,
                  .env = {.attack = 0.01f, .decay = 0.4f, .sustain = 0.5f, .release = 0.08f},
                  .vibrato = 0.004f};
// Silent again after about 37 ms (0.002 + 0.035), so notes only 55 or 60 ms apart still sound
// separate.
const Voice blip{.wave = Wave::Square,
                 .env = {.attack = 0.002f, .decay = 0.035f, .sustain = 0.0f, .release = 0.015f},
                 .rolloff = 0.55f};

// ---------------------------------------------------------------------------------------------
// Interface sounds

PcmClip MenuButton() {
  PcmTrack t(0.1f);
  const Voice pop{.env = {.attack = 0.001f, .decay = 0.022f, .release = 0.02f}};
  t.Tone(0.0f, 0.075f, 1400.0f, 850.0f, pop, 0.8f);
  // The same fall an octave higher, 2800 to 1700 against 1400 to 850, and much softer, so it
  // colours the first tone instead of standing out as a second note.
  t.Tone(0.0f, 0.05f, 2800.0f, 1700.0f, pop, 0.12f);
  t.Noise(0.0f, 0.012f, 7000.0f, 3000.0f, 800.0f,
          {.attack = 0.0005f, .decay = 0.004f, .release = 0.004f}, 0.3f);
  return t.Finish("sndMenuButton", 0.5f);
}

PcmClip MenuCredit() {
  PcmTrack t(0.6f);
  t.Bell(0.0f, 0.2f, Midi(79), 0.6f, 0.15f);
  t.Bell(0.06f, 0.2f, Midi(84), 0.7f, 0.15f);
  // Starts at 0.12 s and lasts 0.45 s, so it ends at 0.57 s, inside the 0.6 s track. A change to a
  // start or a length has to be checked against the track length in this way.
  t.Bell(0.12f, 0.45f, Midi(88), 0.9f, 0.3f);
  return t.Finish("sndMenuCredit", 0.55f);
}

PcmClip BtnLine() {
  PcmTrack t(0.13f);
  t.Tone(0.0f, 0.11f, 660.0f, pluck, 0.8f);
  t.Tone(0.0f, 0.06f, 1320.0f, {.env = {.attack = 0.001f, .decay = 0.02f, .release = 0.02f}}, 0.2f);
  return t.Finish("sndBtnLine", 0.45f);
}

PcmClip BtnBet() {
  PcmTrack t(0.15f);
  t.Tone(0.0f, 0.06f, Midi(79), blip, 0.7f);
  // Starts 5 ms before the first note's end at 0.06 s, so the two follow on without a gap.
  t.Tone(0.055f, 0.08f, Midi(84), blip, 0.7f);
  return t.Finish("sndBtnBet", 0.42f);
}

PcmClip BtnBetMax() {
  PcmTrack t(0.42f);
  // Each triple is start beat, length in beats and note. At 0.06 s a beat the last one, {3, 3,
  // 91}, runs from 0.18 to 0.36 s, which is why the bell on the same note begins at 0.18.
  t.Melody(0.0f, 0.06f, {{0, 1, 79}, {1, 1, 83}, {2, 1, 86}, {3, 3, 91}}, blip, 0.6f);
  t.Bell(0.18f, 0.22f, Midi(91), 0.25f, 0.12f);
  return t.Finish("sndBtnBetMax", 0.48f);
}

PcmClip Speed() {
  PcmTrack t(0.32f);
  t.Noise(0.0f, 0.3f, 400.0f, 6000.0f, 300.0f, {.attack = 0.09f, .decay = 0.12f, .release = 0.1f},
          1.0f);
  t.Tone(0.02f, 0.25f, 300.0f, 1000.0f, {.env = {.attack = 0.05f, .decay = 0.1f, .release = 0.08f}},
         0.25f);
  return t.Finish("sndSpeed", 0.42f);
}

PcmClip NoCredit() {
  PcmTrack t(0.48f);
  // Two falling notes, "uh-oh": a square rolled off steeply so it hums rather than rasps, over a
  // sine an octave down that gives it body without bite.
  const Voice buzz{.wave = Wave::Square,
                   .env = {.attack = 0.01f, .decay = 0.25f, .sustain = 0.4f, .release = 0.06f},
                   .rolloff = 0.5f};
  const Voice body{.env = {.attack = 0.01f, .decay = 0.3f, .sustain = 0.5f, .release = 0.06f}};
  t.Tone(0.0f, 0.16f, Midi(52), buzz, 0.6f);
  t.Tone(0.0f, 0.16f, Midi(40), body, 0.35f);
  // This note sags a semitone while it sounds, from 48 to 47, and the sine moves in step from 36
  // to 35; the pairs must stay 12 apart to keep the octave.
  t.Tone(0.18f, 0.28f, Midi(48), Midi(47), buzz, 0.6f);
  t.Tone(0.18f, 0.28f, Midi(36), Midi(35), body, 0.35f);
  return t.Finish("sndNoCredit", 0.36f);  // a held buzz sounds louder than its peak says
}

PcmClip CardNum() {
  PcmTrack t(0.1f);
  t.Tone(0.0f, 0.09f, 1046.0f, 1250.0f,
         {.env = {.attack = 0.002f, .decay = 0.035f, .release = 0.03f}}, 0.8f);
  // Twice the frequencies of the tone above, at both ends, so the overtone stays an octave up
  // through the whole glide.
  t.Tone(0.0f, 0.06f, 2092.0f, 2500.0f,
         {.env = {.attack = 0.002f, .decay = 0.02f, .release = 0.02f}}, 0.15f);
  return t.Finish("sndCardNum", 0.42f);
}

PcmClip OpenCard() {
  PcmTrack t(0.26f);
  t.Noise(0.0f, 0.06f, 6000.0f, 2500.0f, 1500.0f,
          {.attack = 0.001f, .decay = 0.02f, .release = 0.02f}, 0.8f);
  // Begins 20 ms in, after the noise burst has peaked, and climbs one octave.
  t.Tone(0.02f, 0.2f, 600.0f, 1200.0f, pluck, 0.6f);
  return t.Finish("sndOpenCard", 0.48f);
}

// ---------------------------------------------------------------------------------------------
// Table sounds

PcmClip Pay() {
  // Played many times in a row by the count-ups: short and bright.
  PcmTrack t(0.12f);
  t.Bell(0.0f, 0.11f, Midi(96), 0.8f, 0.04f);
  t.Tone(0.0f, 0.05f, Midi(103), {.env = {.attack = 0.001f, .decay = 0.012f, .release = 0.02f}},
         0.2f);
  return t.Finish("sndPay", 0.38f);
}

PcmClip Ball() {
  // The ball drops onto its track with a soft knock, then rolls off in a run of light ticks
  // that fade as it goes. Played at every ball, up to 30 a second in turbo, so it stays short.
  PcmTrack t(0.22f);
  t.Thump(0.0f, 240.0f, 110.0f, 0.9f, 0.045f);
  t.Tone(0.0f, 0.09f, 520.0f, 480.0f,
         {.wave = Wave::Triangle, .env = {.attack = 0.001f, .decay = 0.025f, .release = 0.03f}},
         0.35f);
  const PcmTrack::Envelope tick{.attack = 0.0005f, .decay = 0.003f, .release = 0.004f};
  // Five ticks, 28 ms apart: the last (i = 4) starts at 0.162 s with a gain of 0.10 and ends by
  // 0.18 s. The 0.22 s track has room for one more, and from i = 7 the gain formula would go
  // negative.
  for (int i = 0; i < 5; ++i) {
    const float at = 0.05f + 0.028f * static_cast<float>(i);
    const float gain = 0.24f - 0.035f * static_cast<float>(i);
    t.Noise(at, 0.012f, 5200.0f, 3600.0f, 1400.0f, tick, gain);
    t.Tone(at, 0.018f, 2300.0f + 90.0f * static_cast<float>(i),
           {.env = {.attack = 0.0008f, .decay = 0.004f, .release = 0.006f}}, gain * 0.35f);
  }
  return t.Finish("sndBall", 0.55f);
}

PcmClip BallExtra() {
  PcmTrack t(0.4f);
  t.Thump(0.0f, 260.0f, 120.0f, 0.8f, 0.045f);
  // Both bells wait 30 ms so that the knock is heard first.
  t.Bell(0.03f, 0.36f, Midi(84), 0.5f, 0.12f);
  t.Bell(0.03f, 0.3f, Midi(91), 0.2f, 0.08f);
  return t.Finish("sndBallExtra", 0.55f);
}

PcmClip ExtraOpen() {
  PcmTrack t(0.95f);
  const Voice sweep{.wave = Wave::Square,
                    .env = {.attack = 0.02f, .decay = 0.3f, .sustain = 0.6f, .release = 0.05f},
                    .rolloff = 0.6f};
  t.Tone(0.0f, 0.3f, 200.0f, 800.0f, sweep, 0.35f);
  // The chord enters at 0.28 s, 20 ms before the sweep ends, so the rise runs straight into it.
  t.Bell(0.28f, 0.6f, Midi(79), 0.5f, 0.3f);
  t.Bell(0.28f, 0.6f, Midi(83), 0.4f, 0.3f);
  t.Bell(0.28f, 0.6f, Midi(86), 0.4f, 0.3f);
  t.Echo(0.09f, 0.25f, 0.2f);
  return t.Finish("sndExtraOpen", 0.6f);
}

// The length follows the gap: 0.17 gives a clip of 0.47 s and 0.13 one of 0.43 s, leaving 0.3 s
// for the second beat. pitch scales both beats alike, so 1.25 moves the first from 75-45 to
// 93.75-56.25.
PcmClip Heart(std::string_view name, float pitch, float gap) {
  // Two beats, "lub-dub"; a second voice an octave up keeps it audible on small speakers.
  PcmTrack t(gap + 0.3f);
  t.Thump(0.0f, 75.0f * pitch, 45.0f * pitch, 1.0f, 0.05f);
  t.Thump(gap, 85.0f * pitch, 50.0f * pitch, 0.7f, 0.04f);
  return t.Finish(name, 0.62f);
}

PcmClip JackpotWin() {
  PcmTrack t(3.0f);
  const float beat = 0.075f;
  t.Melody(0.0f, beat, {{0, 1, 60}, {1, 1, 64}, {2, 1, 67}, {3, 1, 72}, {4, 1, 76}, {5, 1, 79}},
           brass, 0.4f);
  // The big chord, with a drum under it and bells over it.
  const float hit = 6.0f * beat;
  // The run-up fills beats 0 to 5, so the hit falls at 6 * 0.075 = 0.45 s, just as its last note
  // ends.
  t.Thump(hit, 130.0f, 60.0f, 0.9f, 0.12f);
  for (int n : {60, 64, 67, 72, 76}) t.Tone(hit, 1.9f, Midi(n), brass, 0.22f);
  static constexpr std::array<int, 8> sparkle{96, 91, 100, 88, 96, 103, 91, 100};
  for (std::size_t i = 0; i < sparkle.size(); ++i) {
    // The eighth bell starts at 0.45 + 0.12 + 7 * 0.18 = 1.83 s and ends at 2.23 s, before the
    // chord does at 2.35 s; a ninth would ring past it.
    t.Bell(hit + 0.12f + 0.18f * static_cast<float>(i), 0.4f, Midi(sparkle[i]), 0.18f, 0.12f);
  }
  t.Echo(0.11f, 0.3f, 0.5f);
  return t.Finish("sndJackpotWin", 0.82f);
}

// The five pattern fanfares: the bigger the pattern, the longer the tune.
PcmClip PrizeFullCard() {
  PcmTrack t(2.1f);
  const float beat = 0.11f;
  t.Melody(0.0f, beat, {{0, 1, 67}, {1, 1, 72}, {2, 1, 76}, {3, 1, 79}, {4, 11, 84}}, brass, 0.45f);
  // Start and length repeat the melody's last entry, {4, 11, 84}: 0.44 s in, for 1.21 s. Chord and
  // top note so begin and end together, and a change to one has to be made to the other.
  for (int n : {72, 76, 79}) t.Tone(4 * beat, 11 * beat, Midi(n), organ, 0.16f);
  t.Thump(4 * beat, 120.0f, 60.0f, 0.6f, 0.1f);
  for (int i = 0; i < 5; ++i)
    t.Bell(4 * beat + 0.1f + 0.16f * static_cast<float>(i), 0.35f, Midi(96 + (i % 2) * 3), 0.15f,
           0.1f);
  t.Echo(0.1f, 0.28f, 0.35f);
  return t.Finish("sndPrizeMask0", 0.8f);
}

PcmClip PrizeBorder() {
  PcmTrack t(1.4f);
  const float beat = 0.1f;
  // The first three notes are a triplet: at 0.67 beats each they share two beats, and the fourth
  // note lands on beat 2.
  t.Melody(
      0.0f, beat,
      {{0, 0.67f, 62}, {0.67f, 0.67f, 66}, {1.33f, 0.67f, 69}, {2, 2, 74}, {4, 1, 69}, {5, 7, 74}},
      brass, 0.45f);
  for (int n : {62, 66, 69}) t.Tone(5 * beat, 7 * beat, Midi(n), organ, 0.14f);
  t.Echo(0.1f, 0.25f, 0.3f);
  return t.Finish("sndPrizeMask1", 0.75f);
}

PcmClip PrizeTwoRowsLow() {
  PcmTrack t(0.95f);
  const Voice v{.wave = Wave::Triangle,
                .env = {.attack = 0.006f, .decay = 0.3f, .sustain = 0.35f, .release = 0.08f},
                .vibrato = 0.005f};
  t.Melody(0.0f, 0.08f, {{0, 1, 76}, {1, 1, 80}, {2, 1, 83}, {3, 8, 88}}, v, 0.55f);
  // Written in seconds, not beats: 0.24 is 3 * 0.08 and 0.64 is 8 * 0.08, the span of the final
  // melody note. A new beat length has to be carried over here by hand.
  t.Tone(0.24f, 0.64f, Midi(83), organ, 0.18f);
  t.Echo(0.09f, 0.22f, 0.25f);
  return t.Finish("sndPrizeMask2", 0.7f);
}

PcmClip PrizeTwoRowsOuter() {
  PcmTrack t(0.85f);
  t.Bell(0.0f, 0.3f, Midi(81), 0.5f, 0.18f);
  t.Bell(0.1f, 0.3f, Midi(85), 0.5f, 0.18f);
  t.Bell(0.2f, 0.3f, Midi(88), 0.5f, 0.18f);
  t.Bell(0.3f, 0.55f, Midi(93), 0.6f, 0.3f);
  // Two octaves below the last bell (93 - 24 = 69) and starting with it, to give the ending some
  // depth.
  t.Tone(0.3f, 0.5f, Midi(69), organ, 0.15f);
  t.Echo(0.09f, 0.22f, 0.2f);
  return t.Finish("sndPrizeMask3", 0.7f);
}

PcmClip PrizeTwoRowsHigh() {
  PcmTrack t(0.62f);
  t.Melody(0.0f, 0.09f, {{0, 1, 77}, {1, 1, 81}, {2, 1, 84}, {3, 4, 89}}, organ, 0.45f);
  t.Echo(0.08f, 0.2f, 0.15f);
  return t.Finish("sndPrizeMask4", 0.68f);
}

// ---------------------------------------------------------------------------------------------
// Bonus game sounds

PcmClip BonusDoor() {
  PcmTrack t(0.7f);
  // The vibrato is ten times that of the organ voice; the wobble is what makes a rising saw tone
  // creak.
  Voice creak{.wave = Wave::Saw,
              .env = {.attack = 0.03f, .decay = 0.2f, .sustain = 0.5f, .release = 0.06f},
              .rolloff = 0.8f,
              .vibrato = 0.04f};
  t.Tone(0.0f, 0.32f, 170.0f, 260.0f, creak, 0.3f);
  t.Noise(0.2f, 0.3f, 800.0f, 4000.0f, 300.0f, {.attack = 0.05f, .decay = 0.1f, .release = 0.1f},
          0.5f);
  t.Bell(0.35f, 0.32f, Midi(84), 0.35f, 0.12f);
  t.Bell(0.42f, 0.28f, Midi(91), 0.3f, 0.1f);
  return t.Finish("sndBonusDoor", 0.5f);
}

PcmClip BonusBig() {
  PcmTrack t(2.3f);
  const float beat = 0.12f;
  t.Melody(0.0f, beat,
           {{0, 0.5f, 72},
            {0.5f, 0.5f, 72},
            {1, 1, 76},
            {2, 1, 79},
            {3, 0.5f, 76},
            {3.5f, 0.5f, 79},
            {4, 12, 84}},
           brass, 0.42f);
  for (int n : {60, 64, 67, 72}) t.Tone(4 * beat, 12 * beat, Midi(n), organ, 0.13f);
  t.Thump(4 * beat, 120.0f, 55.0f, 0.7f, 0.12f);
  // i % 3 plays the climb 96, 98, 100 twice, one bell a beat, from 0.48 s to 1.08 s.
  for (int i = 0; i < 6; ++i)
    t.Bell(4 * beat + 0.12f * static_cast<float>(i), 0.3f, Midi(96 + 2 * (i % 3)), 0.14f, 0.09f);
  t.Echo(0.11f, 0.3f, 0.4f);
  return t.Finish("sndBonusBig", 0.8f);
}

PcmClip BonusMed() {
  PcmTrack t(1.3f);
  const float beat = 0.09f;
  t.Melody(0.0f, beat, {{0, 1, 67}, {1, 1, 71}, {2, 1, 74}, {3, 8, 79}}, brass, 0.42f);
  t.Tone(3 * beat, 8 * beat, Midi(74), organ, 0.15f);
  t.Echo(0.1f, 0.25f, 0.3f);
  return t.Finish("sndBonusMed", 0.72f);
}

PcmClip BonusAgain() {
  PcmTrack t(1.0f);
  t.Melody(0.0f, 0.06f, {{0, 1, 72}, {1, 1, 76}, {2, 1, 79}}, pluck, 0.5f);
  // The first phrase two semitones higher (72, 76, 79 become 74, 78, 81) with a long 86 added,
  // starting 0.12 s after the first phrase ends.
  t.Melody(0.3f, 0.06f, {{0, 1, 74}, {1, 1, 78}, {2, 1, 81}, {3, 7, 86}}, pluck, 0.5f);
  t.Tone(0.48f, 0.4f, Midi(81), organ, 0.2f);
  t.Echo(0.09f, 0.25f, 0.2f);
  return t.Finish("sndBonusAgain", 0.65f);
}

// One row of clipTable. make is a plain function pointer, which lets lambdas without captures
// stand in the table. The name must equal the one the maker passes to Finish, because lookups use
// this one and Install uses the clip's. The array size has to follow the rows: with a row too few,
// the last entry would hold a null make.
struct Entry {
  std::string_view name;
  PcmClip (*make)();
};

// clang-format off
constexpr std::array<Entry, 25> clipTable{{
    {"sndMenuButton", MenuButton},
    {"sndMenuCredit", MenuCredit},
    {"sndBtnLine",    BtnLine},
    {"sndBtnBet",     BtnBet},
    {"sndBtnBetMax",  BtnBetMax},
    {"sndSpeed",      Speed},
    {"sndNoCredit",   NoCredit},
    {"sndPay",        Pay},
    {"sndJackpotWin", JackpotWin},
    {"sndPrizeMask0", PrizeFullCard},
    {"sndPrizeMask1", PrizeBorder},
    {"sndPrizeMask2", PrizeTwoRowsLow},
    {"sndPrizeMask3", PrizeTwoRowsOuter},
    {"sndPrizeMask4", PrizeTwoRowsHigh},
    {"sndCardNum",    CardNum},
    {"sndOpenCard",   OpenCard},
    {"sndBall",       Ball},
    {"sndBallExtra",  BallExtra},
    {"sndExtraOpen",  ExtraOpen},
    {"sndHeart",      [] { return Heart("sndHeart", 1.0f, 0.17f); }},
    {"sndHeart2",     [] { return Heart("sndHeart2", 1.25f, 0.13f); }},
    {"sndBonusDoor",  BonusDoor},
    {"sndBonusBig",   BonusBig},
    {"sndBonusMed",   BonusMed},
    {"sndBonusAgain", BonusAgain},
}};
// clang-format on

constexpr std::array<std::string_view, clipTable.size()> clipNames = [] {
  // Copied from clipTable at compile time, so the names cannot drift from the table in order or
  // number.
  std::array<std::string_view, clipTable.size()> names{};
  for (std::size_t i = 0; i < clipTable.size(); ++i) names[i] = clipTable[i].name;
  return names;
}();

}  // namespace

std::span<const std::string_view> SoundBank::Names() {
  // The span points into a constant that lives as long as the program, so callers may keep it.
  return clipNames;
}

PcmClip SoundBank::Synthesise(std::string_view name) {
  for (const Entry& e : clipTable) {
    if (e.name == name) return e.make();
  }
  // An unknown name is no error: the clip returned carries the name asked for and no sound.
  PcmClip none;
  none.name = std::string(name);
  return none;
}

const std::vector<PcmClip>& SoundBank::SynthesiseAll() {
  // A function-local static is initialised once even when several threads call at the same time,
  // and the reference returned stays valid until the program shuts down.
  static const std::vector<PcmClip> clips = [] {
    std::vector<PcmClip> all;
    all.reserve(clipNames.size());
    for (std::string_view name : clipNames) all.push_back(Synthesise(name));
    return all;
  }();
  return clips;
}

// The file name comes from the clip: folder "sounds" and clip "sndPay" give "sounds/sndPay.wav".
// The clips are synthesised even when files replace them, since this loop takes its names from
// them.
int SoundBank::Install(AudioPlayer& audio, const std::string& soundsFolder) {
  int files = 0;
  for (const PcmClip& clip : SynthesiseAll()) {
    const std::string path = soundsFolder + "/" + clip.name + ".wav";
    std::error_code error;
    // The error_code overload reports a missing or unreachable path as false instead of throwing.
    // A file that is there but fails to load also ends in the branch below, so the clip still gets
    // its synthesised sound.
    if (std::filesystem::is_regular_file(path, error) && audio.LoadClipFile(clip.name, path)) {
      ++files;
    } else {
      audio.RegisterClip(clip.name, clip.samples, clip.sampleRate);
    }
  }
  return files;
}
