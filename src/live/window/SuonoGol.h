// The goal sound: a short whistle made by the program itself (a RIFF/WAVE file built in
// memory), played through Qt Multimedia without waiting; a new sound cuts one still playing.
// Tests install a hook in place of the audio device.
#pragma once

#include <QByteArray>

#include <functional>

// The whole "goal.wav" file: 16-bit mono PCM.
QByteArray Wav_Gol();
// Plays the goal sound; nothing happens when the machine has no audio output.
void Suona_Gol();

namespace suono_hook {
// While installed, Suona_Gol calls `suona` instead of the audio device.
void install(std::function<void()> suona);
void uninstall();
}  // namespace suono_hook
