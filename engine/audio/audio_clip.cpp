/*
 * Reads WAV and Ogg headers by hand to check that a file is whole and to work out its length, and
 * keeps the bytes undecoded in the clip. A problem is reported to the context and makes the loader
 * return null. The length has to be right because playback ends a voice that does not loop by it.
 */
#include "engine/audio/audio_clip.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

namespace {

// Little-endian reads at `at`; the caller has checked the bytes are there.
std::uint32_t le(std::string_view bytes, size_t at, int width) {
  // Goes from the highest byte down: 44 AC 00 00 in hex gives 0xAC44, which is 44100. The cast to
  // unsigned char keeps bytes above 127 from being sign-extended over the others.
  std::uint32_t value = 0;
  for (int i = width - 1; i >= 0; --i) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
  return value;
}
std::uint64_t le64(std::string_view bytes, size_t at) {
  return std::uint64_t{le(bytes, at + 4, 4)} << 32 | le(bytes, at, 4);
}

struct WavFormat {
  unsigned channels = 0;
  unsigned rate = 0;
};

// The "fmt " chunk, or null with the problem said.
std::optional<WavFormat> readWavFormat(std::string_view chunk, ReadContext& ctx) {
  // The fields read below end at byte 16. A longer chunk is accepted and the rest of it ignored.
  if (chunk.size() < 16) {
    ctx.error("is not a valid WAV file: its fmt chunk is " + std::to_string(chunk.size()) + " bytes, not 16");
    return std::nullopt;
  }
  const unsigned tag = le(chunk, 0, 2), channels = le(chunk, 2, 2), rate = le(chunk, 4, 4), bits = le(chunk, 14, 2);
  if (tag != 1) ctx.error("the sound must be PCM (format 1), found format " + std::to_string(tag));
  else if (bits != 16) ctx.error("the sound must have 16-bit samples, found " + std::to_string(bits) + "-bit");
  else if (channels == 0 || rate == 0) ctx.error("is not a valid WAV file: it has no channels or no sample rate");
  else return WavFormat{channels, rate};
  return std::nullopt;
}

}  // namespace

std::unique_ptr<Asset> loadWavClip(const std::string& bytes, ReadContext& ctx) {
  const std::string_view file(bytes);
  // Twelve bytes cover the RIFF header and its form, so the reads up to the first chunk stay in
  // range.
  if (file.size() < 12 || file.substr(0, 4) != "RIFF") {
    ctx.error("is not a WAV file: it does not start with \"RIFF\"");
    return nullptr;
  }
  if (file.substr(8, 4) != "WAVE") {
    ctx.error("is not a WAV file: its RIFF form is not \"WAVE\"");
    return nullptr;
  }
  std::optional<WavFormat> format;
  std::optional<size_t> dataBytes;
  // Stops at the data chunk, so the fmt chunk must come before it and whatever follows is not
  // looked at.
  for (size_t at = 12; at < file.size() && !dataBytes;) {
    if (file.size() - at < 8) {
      ctx.error("is truncated: a chunk header is cut off at byte " + std::to_string(at));
      return nullptr;
    }
    const std::string_view id = file.substr(at, 4);
    const size_t size = le(file, at + 4, 4);
    // Cannot wrap below zero, since the check above left at least 8 bytes for the chunk header.
    const size_t available = file.size() - at - 8;
    if (id == "data") {
      if (size > available) {
        ctx.error("is truncated: its data chunk declares " + std::to_string(size) + " bytes and holds " +
                  std::to_string(available));
        return nullptr;
      }
      dataBytes = size;
    } else if (size > available) {
      ctx.error("is truncated: its \"" + std::string(id) + "\" chunk is cut off");
      return nullptr;
    } else if (id == "fmt ") {
      format = readWavFormat(file.substr(at + 8, size), ctx);
      if (!format) return nullptr;
    }
    // A chunk of 5 bytes advances by 8 + 5 + 1 = 14. If the pad byte is absent at the end of the
    // file, the position lands one past it and the loop ends.
    at += 8 + size + (size & 1);  // chunks are padded to an even length
  }
  if (!dataBytes) {
    ctx.error("is not a valid WAV file: it has no data chunk");
    return nullptr;
  }
  if (!format) {
    ctx.error("is not a valid WAV file: it has no fmt chunk before its data");
    return nullptr;
  }
  auto clip = std::make_unique<AudioClip>();
  clip->format = AudioClip::Format::Wav;
  clip->bytes = bytes;
  // Each sample takes 2 bytes per channel: 88200 bytes of mono at 44100 Hz last one second.
  clip->lengthSeconds = static_cast<double>(*dataBytes) / (2.0 * format->channels * format->rate);
  return clip;
}

std::unique_ptr<Asset> loadOggClip(const std::string& bytes, ReadContext& ctx) {
  const std::string_view file(bytes);
  if (file.substr(0, 4) != "OggS") {
    ctx.error("is not an Ogg file: it does not start with \"OggS\"");
    return nullptr;
  }
  // Walks the pages: the first carries the codec's header, the last granule
  // position counts the samples of the whole stream.
  constexpr size_t PageHeader = 27;
  std::string_view firstPacket;
  std::uint64_t lastGranule = 0;
  for (size_t at = 0; at < file.size();) {
    if (file.size() - at < PageHeader || file.substr(at, 4) != "OggS") {
      ctx.error("is truncated or damaged: no Ogg page at byte " + std::to_string(at));
      return nullptr;
    }
    // Byte 26 counts the segments, and a table with one length byte for each follows the header.
    // The body is their sum: lengths 255, 255 and 10 make 520 bytes.
    const size_t segments = static_cast<unsigned char>(file[at + 26]);
    if (file.size() - at < PageHeader + segments) {
      ctx.error("is truncated: the Ogg page at byte " + std::to_string(at) + " is cut off");
      return nullptr;
    }
    size_t body = 0;
    for (size_t i = 0; i < segments; ++i) body += static_cast<unsigned char>(file[at + PageHeader + i]);
    const size_t start = at + PageHeader + segments;
    if (file.size() - start < body) {
      ctx.error("is truncated: the Ogg page at byte " + std::to_string(at) + " is cut off");
      return nullptr;
    }
    if (at == 0) firstPacket = file.substr(start, body);
    const std::uint64_t granule = le64(file, at + 6);
    if (granule != ~std::uint64_t{0}) lastGranule = granule;  // all ones: no packet ends on this page
    at = start + body;
  }
  double rate = 0, skipped = 0;
  // Both headers are read only within their first 16 bytes, which the size checks ensure are
  // there.
  if (firstPacket.size() >= 16 && firstPacket.substr(0, 7) == "\x01vorbis") {
    rate = le(firstPacket, 12, 4);
  } else if (firstPacket.size() >= 16 && firstPacket.substr(0, 8) == "OpusHead") {
    rate = 48000;  // Opus counts granules at 48 kHz whatever the input was
    skipped = le(firstPacket, 10, 2);
  }
  // Catches an unknown codec as well as a Vorbis header that declares a rate of zero, which would
  // otherwise be divided by below.
  if (rate <= 0) {
    ctx.error("holds neither Vorbis nor Opus sound");
    return nullptr;
  }
  auto clip = std::make_unique<AudioClip>();
  clip->format = AudioClip::Format::Ogg;
  clip->bytes = bytes;
  // For Opus, a last granule of 96312 with 312 samples skipped gives 96000 / 48000, or 2 seconds.
  // The comparison keeps the length from going negative.
  clip->lengthSeconds = lastGranule > skipped ? (static_cast<double>(lastGranule) - skipped) / rate : 0;
  return clip;
}

}  // namespace engine
