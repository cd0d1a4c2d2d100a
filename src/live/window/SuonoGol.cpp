/*
 * Builds the goal whistle as a complete RIFF/WAVE file in memory and plays it through Qt
 * Multimedia. While a hook is installed through suono_hook, Suona_Gol calls it in place of the
 * player. Otherwise one buffer and one player, made on the first sound, are reused for the whole
 * run.
 */
#include "live/window/SuonoGol.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QBuffer>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QUrl>
#include <QtEndian>

#include <cmath>

namespace {

std::function<void()>& gancio() {
  static std::function<void()> g;
  return g;
}

void scrivi16(QByteArray& b, quint16 v) {
  char c[2];
  qToLittleEndian(v, c);
  b.append(c, 2);
}
void scrivi32(QByteArray& b, quint32 v) {
  char c[4];
  qToLittleEndian(v, c);
  b.append(c, 4);
}

}  // namespace

QByteArray Wav_Gol() {
  constexpr int kFrequenza = 22050;
  constexpr double kDurata = 0.9;
  // 22050 x 0.9 gives 19845 samples, 39690 bytes of PCM.
  const int campioni = int(kFrequenza * kDurata);
  QByteArray pcm;
  pcm.reserve(campioni * 2);
  for (int i = 0; i < campioni; ++i) {
    const double t = double(i) / kFrequenza;
    // A referee's whistle: a trill around 2.6 kHz in three short blasts.
    const double trillo = 2600 + 180 * std::sin(2 * M_PI * 28 * t);
    const double fase = std::fmod(t, 0.3);
    // Within each 0.3 s period the whistle sounds for 0.22 s, rising over 10 ms and fading over 20
    // ms, then stays silent; at fase 0.005 the gain is 0.5.
    const double inviluppo = fase < 0.22 ? std::min(1.0, fase / 0.01) * std::min(1.0, (0.22 - fase) / 0.02) : 0.0;
    const double v = 0.45 * inviluppo * std::sin(2 * M_PI * trillo * t);
    // The peak of 0.45 x 32767, about 14745, stays well inside the signed 16-bit range.
    scrivi16(pcm, quint16(qint16(std::lround(v * 32767))));
  }
  QByteArray wav("RIFF");
  // The RIFF size counts everything after this field: 36 header bytes plus the data.
  scrivi32(wav, quint32(36 + pcm.size()));
  wav += "WAVEfmt ";
  scrivi32(wav, 16);
  scrivi16(wav, 1);  // PCM
  scrivi16(wav, 1);  // mono
  scrivi32(wav, kFrequenza);
  scrivi32(wav, kFrequenza * 2);
  scrivi16(wav, 2);
  scrivi16(wav, 16);
  wav += "data";
  scrivi32(wav, quint32(pcm.size()));
  wav += pcm;
  return wav;
}

void Suona_Gol() {
  if (gancio()) {
    gancio()();
    return;
  }
  if (QMediaDevices::defaultAudioOutput().isNull()) return;
  // Made once and kept for the run: playing again cuts the sound still playing.
  static QBuffer* file = [] {
    auto* b = new QBuffer();
    b->setData(Wav_Gol());
    b->open(QIODevice::ReadOnly);
    return b;
  }();
  static QMediaPlayer* lettore = [] {
    auto* p = new QMediaPlayer();
    p->setAudioOutput(new QAudioOutput(p));
    p->setSourceDevice(file, QUrl(QStringLiteral("goal.wav")));
    return p;
  }();
  // The buffer is rewound so the shared data plays again from its start.
  lettore->stop();
  file->seek(0);
  lettore->play();
}

void suono_hook::install(std::function<void()> suona) { gancio() = std::move(suona); }
void suono_hook::uninstall() { gancio() = nullptr; }
