// Audio: WAV decoding, mixer groups and dB parameters, sources, one-shots, loops, backends.
#include <gtest/gtest.h>

#include <unistd.h>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/testing/Harness.h"

namespace engine {
namespace {

// Appends low byte first, the byte order WAV files use: 0x1234 goes in as 34 12. Put32 relies on
// this and writes its low half first.
void Put16(std::vector<uint8_t>& b, uint16_t v) {
    b.push_back(uint8_t(v));
    b.push_back(uint8_t(v >> 8));
}
void Put32(std::vector<uint8_t>& b, uint32_t v) {
    Put16(b, uint16_t(v));
    Put16(b, uint16_t(v >> 16));
}

// A PCM WAV file; `samples` are raw sample values (0..255 for 8-bit, signed for 16-bit).
std::vector<uint8_t> Wav(int channels, int rate, int bits, const std::vector<int>& samples,
                         bool extraChunk = false) {
    // The samples are encoded before the header is built because the data chunk's size field needs
    // their byte count.
    std::vector<uint8_t> data;
    for (int s : samples) {
        // WAV keeps 8-bit samples unsigned and 16-bit ones signed. The cast through int16_t keeps
        // the two's complement bits, so -32768 is stored as 00 80.
        if (bits == 8)
            data.push_back(uint8_t(s));
        else
            Put16(data, uint16_t(int16_t(s)));
    }
    // The four zeros after RIFF hold the place of the size, which is filled in once the whole
    // length is known.
    std::vector<uint8_t> b = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'};
    b.insert(b.end(), {'f', 'm', 't', ' '});
    // 16 is the length of a plain PCM format chunk, and the 1 after it is the PCM format tag.
    Put32(b, 16);
    Put16(b, 1);
    Put16(b, uint16_t(channels));
    Put32(b, uint32_t(rate));
    // Bytes per second, then bytes per frame: two channels of 16 bits at 48000 Hz give 192000 and
    // 4.
    Put32(b, uint32_t(rate * channels * bits / 8));
    Put16(b, uint16_t(channels * bits / 8));
    Put16(b, uint16_t(bits));
    if (extraChunk) {  // an odd-sized chunk before the data, padded to even
        // The size field says 3 though four bytes follow. A reader that does not skip the padding
        // byte would look for the data chunk one byte too early.
        b.insert(b.end(), {'L', 'I', 'S', 'T', 3, 0, 0, 0, 'a', 'b', 'c', 0});
    }
    b.insert(b.end(), {'d', 'a', 't', 'a'});
    Put32(b, uint32_t(data.size()));
    b.insert(b.end(), data.begin(), data.end());
    // The RIFF size leaves out its own id and size field. Three 16-bit mono samples make a 50-byte
    // file, so 42 is written.
    uint32_t riff = uint32_t(b.size() - 8);
    for (int i = 0; i < 4; ++i) b[4 + i] = uint8_t(riff >> (8 * i));
    return b;
}

// A constant-level mono clip at the output rate.
AudioClipPtr Constant(float level, float seconds) {
    // The rate is read at each call, so the clip fits the backend in use at that moment: 0.25 s at
    // 48000 Hz is 12000 samples.
    int rate = Audio::OutputSampleRate();
    return AudioClip::Create("dc", 1, rate, std::vector<float>(size_t(seconds * rate), level));
}

class AudioTest : public ::testing::Test {
protected:
    // Members are constructed before this body runs, so the harness already exists when audio is
    // initialized.
    AudioTest() { Audio::Initialize(AudioBackend::Null); }
    Harness harness;
    AudioSource* MakeSource(const std::string& name = "Speaker") {
        auto* s = GameObject::Create(name)->AddComponent<AudioSource>();
        // With this off, sounds start through the tests' own calls, which the play and voice
        // counts depend on.
        s->playOnAwake = false;
        return s;
    }
    // Mixes by hand. The output is interleaved stereo, so frame i has its left sample at 2 * i and
    // its right one at 2 * i + 1.
    std::vector<float> Pull(int frames) {
        std::vector<float> out(size_t(frames) * 2);
        Audio::Render(out);
        return out;
    }
};

TEST_F(AudioTest, DecodesEightAndSixteenBitMonoAndStereo) {
    // Four values over two channels make two frames. The extra chunk has to be stepped over to
    // reach them.
    auto c16 = AudioClip::FromWav(Wav(2, 48000, 16, {16384, -16384, 32767, -32768}, true), "s");
    ASSERT_TRUE(c16);
    EXPECT_EQ(c16->Channels(), 2);
    EXPECT_EQ(c16->Samples(), 2);
    // 16-bit values are divided by 32768, so 16384 gives 0.5 and -32768 gives exactly -1.
    EXPECT_FLOAT_EQ(c16->Data()[0], 0.5f);
    EXPECT_FLOAT_EQ(c16->Data()[1], -0.5f);
    EXPECT_FLOAT_EQ(c16->Data()[3], -1.0f);

    auto c8 = AudioClip::FromWav(Wav(1, 48000, 8, {128, 192, 0}), "m");
    ASSERT_TRUE(c8);
    EXPECT_EQ(c8->Channels(), 1);
    // 8-bit silence is 128: (192 - 128) / 128 is 0.5 and (0 - 128) / 128 is -1. These fractions
    // are exact in binary, so plain equality works.
    EXPECT_EQ(c8->Data(), (std::vector<float>{0.0f, 0.5f, -1.0f}));
}

TEST_F(AudioTest, ResamplesToTheOutputRateKeepingTheLength) {
    std::vector<int> ramp;
    // The last value, 22040, still fits in 16 bits, so the ramp does not wrap inside Wav.
    for (int i = 0; i < 2205; ++i) ramp.push_back(i * 10);  // 0.1 s at 22050 Hz
    auto clip = AudioClip::FromWav(Wav(1, 22050, 16, ramp), "ramp");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->Frequency(), 48000);
    // 2205 * 48000 / 22050 is 4800: more samples, but the same tenth of a second.
    EXPECT_EQ(clip->Samples(), 4800);
    EXPECT_NEAR(clip->Length(), 0.1f, 1e-4f);
    // Half-way in time is half-way along the ramp.
    EXPECT_NEAR(clip->Data()[2400], 1102.5f * 10 / 32768.0f, 1e-3f);
}

TEST_F(AudioTest, BadWavFilesGiveNullAndALogEntry) {
    LogCapture log;
    auto good = Wav(1, 8000, 16, {1, 2, 3});
    // The three-channel and 24-bit entries still carry six data bytes, which are whole frames in
    // either format, so their length is no reason to refuse them. The last entry ends 10 bytes
    // into the 16-byte format body.
    std::vector<std::vector<uint8_t>> bad = {
        {},
        {'R', 'I', 'F', 'F'},
        Wav(3, 8000, 16, {1, 2, 3}),                            // three channels
        Wav(1, 8000, 24, {1, 2, 3}),                            // 24-bit
        Wav(1, 0, 16, {1, 2, 3}),                               // no rate
        std::vector<uint8_t>(good.begin(), good.begin() + 30),  // cut inside the format chunk
    };
    for (auto& b : bad) EXPECT_FALSE(AudioClip::FromWav(b, "bad"));
    // At least one error per bad file; a file may log more than one.
    EXPECT_GE(log.Count(LogType::Error), bad.size());
    // A data chunk cut short keeps the whole frames it has.
    auto cut = std::vector<uint8_t>(good.begin(), good.end() - 1);
    // Five of the six data bytes remain, two whole frames and half of a third, while the header
    // still announces six.
    auto clip = AudioClip::FromWav(cut, "cut");
    ASSERT_TRUE(clip);
    EXPECT_EQ(AudioClip::LoadWav("/nonexistent/x.wav"), nullptr);
}

TEST_F(AudioTest, LoadsAWavFileFromDisk) {
    std::string path = harness.TempRoot() + "/hit.wav";
    auto bytes = Wav(1, 48000, 16, {0, 8192, 16384});
    Files::WriteAllBytes(path, bytes);
    auto clip = AudioClip::LoadWav(path);
    ASSERT_TRUE(clip);
    // The clip is named after the file, without its folder or extension.
    EXPECT_EQ(clip->Name(), "hit");
    EXPECT_EQ(clip->Samples(), 3);
}

TEST_F(AudioTest, MixerGroupDbParameterScalesTheMix) {
    auto mixer = AudioMixer::CreateWithGroups("Game", {"Music", "Weapon", "Target"});
    auto weapon = mixer->FindMatchingGroups("Weapon");
    ASSERT_EQ(weapon.size(), 1u);
    EXPECT_EQ(weapon[0]->Path(), "Master/Weapon");
    // Master is exposed along with the named groups and comes first.
    EXPECT_EQ(mixer->ExposedParameters(),
              (std::vector<std::string>{"Master", "Music", "Weapon", "Target"}));

    AudioSource* s = MakeSource();
    s->clip = Constant(0.8f, 1.0f);
    s->outputAudioMixerGroup = weapon[0];
    ASSERT_TRUE(mixer->SetFloat("Weapon", -6.0f));
    s->Play();
    auto out = Pull(256);
    // -6 dB is a gain of 10^(-6/20), about 0.50119. Indexes 100 and 101 are the left and right
    // samples of frame 50.
    EXPECT_NEAR(out[100], 0.8f * 0.50119f, 1e-4f);
    EXPECT_NEAR(out[101], 0.8f * 0.50119f, 1e-4f);  // mono reaches both channels

    // Master's attenuation multiplies in along the path; -80 dB is silence.
    mixer->SetFloat("Master", -6.0f);
    out = Pull(16);
    EXPECT_NEAR(out[0], 0.8f * 0.50119f * 0.50119f, 1e-4f);
    mixer->SetFloat("Master", -80.0f);
    // By the formula -80 dB would still be a gain of 0.0001. The exact comparison shows that the
    // group is cut to true zero instead.
    EXPECT_EQ(Pull(16)[0], 0.0f);
    float db = 1;
    EXPECT_TRUE(mixer->GetFloat("Master", db));
    EXPECT_EQ(db, -80.0f);

    LogCapture log;
    EXPECT_FALSE(mixer->SetFloat("Nope", 0.0f));
    // NaN has to be refused here, because a NaN gain would turn each sample it multiplies into
    // NaN.
    EXPECT_FALSE(mixer->SetFloat("Music", NAN));
    EXPECT_FALSE(mixer->GetFloat("Nope", db));
}

TEST_F(AudioTest, VolumeToDecibelsAsTheSettingsWriteThem) {
    // A 0..100 setting written as (value - 100) * 0.8 dB.
    auto mixer = AudioMixer::CreateWithGroups("Game", {"Music"});
    struct Case {
        float setting, gain;
    } cases[] = {{100, 1.0f}, {50, 0.01f}, {75, 0.1f}, {0, 0.0f}};
    for (auto& c : cases) {
        // 75 becomes -20 dB, a gain of 0.1, and 50 becomes -40 dB, a gain of 0.01. 0 becomes -80
        // dB, where the tolerance is tight enough to tell silence from 0.0001.
        mixer->SetFloat("Music", (c.setting - 100) * 0.8f);
        EXPECT_NEAR(mixer->FindGroup("Music")->PathGain(), c.gain, 1e-5f) << c.setting;
    }
}

TEST_F(AudioTest, SourcesSumAndTheSumIsClamped) {
    AudioSource* a = MakeSource("A");
    AudioSource* b = MakeSource("B");
    a->clip = Constant(0.3f, 1.0f);
    b->clip = Constant(0.4f, 1.0f);
    a->Play();
    b->Play();
    EXPECT_NEAR(Pull(8)[0], 0.7f, 1e-6f);
    b->clip = Constant(0.9f, 1.0f);
    // Playing again picks up the new clip while A still sounds: 0.3 + 0.9 is 1.2, which is clamped
    // to 1.
    b->Play();
    EXPECT_EQ(Pull(8)[0], 1.0f);
    b->volume = 0.5f;
    a->mute = true;
    // Volume and mute act on voices already playing, with no new Play: A drops out and 0.9 * 0.5
    // is left. The listener's volume then halves that again.
    EXPECT_NEAR(Pull(8)[0], 0.45f, 1e-6f);
    AudioListener::SetVolume(0.5f);
    EXPECT_NEAR(Pull(8)[0], 0.225f, 1e-6f);
}

TEST_F(AudioTest, NullBackendCountsPlaysAndEndsSoundsByGameTime) {
    AudioSource* s = MakeSource();
    // A quarter second is 15 frames at 60 per second, so the clip is still playing after 10 frames
    // and over after 20.
    auto clip = Constant(0.5f, 0.25f);
    s->clip = clip;
    s->Play();
    EXPECT_TRUE(s->IsPlaying());
    EXPECT_EQ(Audio::PlayCount(), 1);
    EXPECT_EQ(Audio::PlayCount(clip.get()), 1);
    harness.StepFrames(10);
    EXPECT_TRUE(s->IsPlaying());
    EXPECT_NEAR(s->Time(), 10 / 60.0f, 0.02f);
    harness.StepFrames(10);
    EXPECT_FALSE(s->IsPlaying());
    EXPECT_EQ(Audio::ActiveVoiceCount(), 0);
    s->Play();
    s->Play();  // restarts: still one voice
    EXPECT_EQ(Audio::ActiveVoiceCount(), 1);
    // A restart counts as a play although it adds no voice: one play earlier and two here.
    EXPECT_EQ(Audio::PlayCount(), 3);
}

TEST_F(AudioTest, OneShotsOverlapAndScaleTheirVolume) {
    AudioSource* s = MakeSource();
    auto shot = Constant(0.2f, 0.1f);
    s->volume = 0.5f;
    s->PlayOneShot(shot);
    s->PlayOneShot(shot, 2.0f);
    EXPECT_EQ(Audio::ActiveVoiceCount(), 2);
    EXPECT_EQ(Audio::PlayCount(shot.get()), 2);
    EXPECT_TRUE(s->IsPlaying());
    // The source's volume and the shot's own scale multiply: 0.1 from the first shot and 0.2 from
    // the second.
    EXPECT_NEAR(Pull(4)[0], 0.2f * 0.5f + 0.2f * 0.5f * 2.0f, 1e-6f);
    harness.StepSeconds(0.2f);
    EXPECT_FALSE(s->IsPlaying());

    // Play of the clip does not cut one-shots off; Stop ends all of them.
    s->clip = Constant(0.1f, 1.0f);
    s->PlayOneShot(shot);
    s->Play();
    EXPECT_EQ(Audio::ActiveVoiceCount(), 2);
    s->Stop();
    EXPECT_EQ(Audio::ActiveVoiceCount(), 0);
    EXPECT_FALSE(s->IsPlaying());
}

TEST_F(AudioTest, LoopedSourceKeepsPlaying) {
    AudioSource* s = MakeSource();
    s->clip = Constant(0.5f, 0.1f);
    s->loop = true;
    s->Play();
    harness.StepSeconds(1.0f);
    EXPECT_TRUE(s->IsPlaying());
    // About ten rounds have passed, yet Time gives the place within the clip, not the total time
    // played.
    EXPECT_LT(s->Time(), 0.1f);
    // Mixing across the loop point keeps producing sound.
    auto out = Pull(48000 / 5);
    // The pull covers 0.2 s, twice the clip's length, so it has to wrap. This index is the left
    // sample of the last frame.
    EXPECT_NEAR(out[out.size() - 2], 0.5f, 1e-6f);
    s->loop = false;  // takes effect on the next sync: the sound then ends
    harness.StepSeconds(0.2f);
    EXPECT_FALSE(s->IsPlaying());
}

TEST_F(AudioTest, PauseUnPauseAndPitch) {
    AudioSource* s = MakeSource();
    s->clip = Constant(0.5f, 0.5f);
    s->Play();
    harness.StepFrames(6);
    s->Pause();
    float t = s->Time();
    EXPECT_FALSE(s->IsPlaying());
    EXPECT_EQ(Pull(4)[0], 0.0f);
    harness.StepFrames(30);
    // 30 frames are 0.5 s, the whole clip, so the sound would have ended by now if the pause did
    // not hold its position.
    EXPECT_EQ(s->Time(), t);
    s->UnPause();
    EXPECT_TRUE(s->IsPlaying());
    s->pitch = 2.0f;
    harness.StepFrames(7);  // the new pitch reaches the voice at the end of the first frame
    // One frame at the old pitch and six at double pitch advance the clip by 13/60 s, which still
    // leaves it short of its end.
    EXPECT_NEAR(s->Time(), t + (1 + 6 * 2) / 60.0f, 0.01f);

    AudioListener::SetPause(true);
    float held = s->Time();
    harness.StepFrames(10);
    EXPECT_EQ(s->Time(), held);
    // The pause is a static setting rather than part of this source, so the test takes it off
    // again.
    AudioListener::SetPause(false);
}

TEST_F(AudioTest, DisabledSourcesDoNotPlayAndDisablingStops) {
    LogCapture log;
    AudioSource* s = MakeSource();
    s->clip = Constant(0.5f, 1.0f);
    s->Play();
    s->GetGameObject()->SetActive(false);
    EXPECT_FALSE(s->IsPlaying());
    s->Play();
    EXPECT_FALSE(s->IsPlaying());
    EXPECT_TRUE(log.Contains("disabled audio source"));

    // playOnAwake plays the clip when enabled.
    auto* go = GameObject::Create("Auto");
    // Deactivated before the source is added, so that the clip is in place when the object is
    // first enabled and playOnAwake acts.
    go->SetActive(false);
    auto* auto_ = go->AddComponent<AudioSource>();
    auto_->clip = Constant(0.5f, 1.0f);
    go->SetActive(true);
    EXPECT_TRUE(auto_->IsPlaying());
    Object::DestroyImmediate(go);
    EXPECT_EQ(Audio::ActiveVoiceCount(), 0);
}

TEST_F(AudioTest, SdlBackendOpensTheDummyDriverAndPullsTheMix) {
    // Must be set before Initialize, since SDL reads the variable when it chooses its audio
    // driver.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // Initialize returns the backend it really got, so a machine without SDL audio skips the test
    // instead of failing it.
    if (Audio::Initialize(AudioBackend::Sdl) != AudioBackend::Sdl) GTEST_SKIP() << "no SDL audio";
    EXPECT_GT(Audio::OutputSampleRate(), 0);
    AudioSource* s = MakeSource();
    s->clip = Constant(0.5f, 0.05f);
    s->Play();
    // The device thread plays it out; the main thread then sees it end.
    bool ended = harness.StepUntil(
        [&] {
            // The sleep gives the device thread real time to play; stepping game time alone could
            // run far ahead of it.
            usleep(2000);
            return !s->IsPlaying();
        },
        2000);
    EXPECT_TRUE(ended);
    Audio::Shutdown();
    EXPECT_EQ(Audio::Backend(), AudioBackend::Null);
}

}  // namespace
}  // namespace engine
