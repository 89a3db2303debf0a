// Writes the seed corpus of SoundFileFuzzer: banks and streams in every sample format, mono and
// stereo, with loop regions, written with the test sound writer.
#include <string>

#include "support/audio/SoundWriter.h"

using namespace audiosupport;

int main(int argc, char** argv) {
  if (argc != 2) return 1;
  const std::string dir = argv[1];
  const Format formats[] = {Format::Pcm16, Format::Pcm8, Format::Adpcm, Format::Float};
  std::vector<Sound> sounds;
  for (Format format : formats) {
    for (int channels : {1, 2}) {
      Sound s = constantSound("s" + std::to_string(int(format)) + std::to_string(channels), 1200, 80, channels, format);
      for (std::size_t i = 0; i < s.samples.size(); ++i) s.samples[i] = std::int16_t((i * 977) % 20000 - 10000);
      s.loopStart = 10;
      s.loopEnd = 60;
      s.loopCount = std::int16_t(channels == 1 ? 2 : -1);
      s.volume = 40000;
      s.pan = -1000;
      saveFile(dir + "/stream-" + s.name + ".cks", writeStream(s).bytes);
      sounds.push_back(s);
    }
  }
  saveFile(dir + "/bank.ckb", writeBank(sounds).bytes);
  saveFile(dir + "/empty.ckb", writeBank({}).bytes);
  saveFile(dir + "/records.ckb", writeBank({constantSound("Tap", 1000, 4)}).bytes);
  return 0;
}
