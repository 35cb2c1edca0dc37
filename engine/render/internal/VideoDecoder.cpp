// VideoDecoder over libavformat (demuxing), libavcodec (decoding) and libswscale (to RGBA).
#include "engine/render/internal/VideoDecoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/error.h>
#include <libavutil/imgutils.h>
#include <libavutil/pixdesc.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <cmath>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

namespace engine::internal {
namespace {

std::string AvError(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

// Failures reach the player's error event; FFmpeg's own stderr chatter would only repeat them.
void QuietFfmpegLog() {
    static std::once_flag once;
    std::call_once(once, [] { av_log_set_level(AV_LOG_FATAL); });
}

// Pictures this large decode faster with a few of FFmpeg's frame threads; smaller ones gain
// nothing and would only wait for the threads' pipeline to fill.
int DecoderThreads(int width, int height) {
    if (int64_t(width) * height < 640 * 360) return 1;
    int cores = int(std::thread::hardware_concurrency());
    return std::clamp(cores / 2, 1, 4);
}

// Decode errors in this many packets in a row mean the stream is broken, not just a bad packet.
constexpr int kMaxBadPacketsInARow = 64;

}  // namespace

struct VideoDecoder::Impl {
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    SwsContext* scaler = nullptr;
    AVPacket* packet = nullptr;
    AVFrame* next = nullptr;
    AVFrame* current = nullptr;
    std::string path;
    int streamIndex = -1;
    AVRational timeBase{1, 1};
    int64_t originTs = AV_NOPTS_VALUE;  // the first frame's timestamp: time 0
    double frameDuration = 0.0;
    bool hasNext = false, hasCurrent = false;
    double nextTime = 0.0, currentTime = 0.0;
    double lastTime = -1.0;  // of the last frame decoded, to keep times increasing
    bool draining = false;   // the end of the file was reached; the decoder is being flushed
    int badPackets = 0;
    std::vector<uint8_t> rows;  // the converted picture, top row first
    int rowStride = 0;

    ~Impl() {
        sws_freeContext(scaler);
        av_frame_free(&next);
        av_frame_free(&current);
        av_packet_free(&packet);
        avcodec_free_context(&codec);
        avformat_close_input(&format);
    }

    double TimeOf(const AVFrame* f) {
        int64_t ts = f->best_effort_timestamp;
        if (ts == AV_NOPTS_VALUE) ts = f->pts;
        double t;
        if (ts == AV_NOPTS_VALUE) {
            t = lastTime < 0 ? 0.0 : lastTime + frameDuration;
        } else {
            if (originTs == AV_NOPTS_VALUE) originTs = ts;
            t = double(ts - originTs) * av_q2d(timeBase);
            // A timestamp that goes back (broken muxing) would freeze the picture; step on instead.
            if (lastTime >= 0 && t <= lastTime) t = lastTime + frameDuration;
        }
        lastTime = t;
        return t;
    }
};

VideoDecoder::VideoDecoder() = default;
VideoDecoder::~VideoDecoder() = default;

bool VideoDecoder::IsOpen() const {
    return impl != nullptr;
}

void VideoDecoder::Close() {
    impl.reset();
    info = {};
}

bool VideoDecoder::Open(const std::string& path, std::string& error) {
    Close();
    QuietFfmpegLog();
    auto d = std::make_unique<Impl>();
    d->path = path;

    // Clips are local files: no other protocol (network, concat, pipes) may be reached, neither
    // by the name itself nor by a playlist inside the file.
    AVDictionary* options = nullptr;
    av_dict_set(&options, "protocol_whitelist", "file", 0);
    int rc = avformat_open_input(&d->format, ("file:" + path).c_str(), nullptr, &options);
    av_dict_free(&options);
    if (rc < 0) {
        error = "Cannot open video \"" + path + "\": " + AvError(rc);
        return false;
    }
    rc = avformat_find_stream_info(d->format, nullptr);
    if (rc < 0) {
        error = "Cannot read video \"" + path + "\": " + AvError(rc);
        return false;
    }
    const AVCodec* decoder = nullptr;
    d->streamIndex = av_find_best_stream(d->format, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
    if (d->streamIndex == AVERROR_DECODER_NOT_FOUND) {
        int index = av_find_best_stream(d->format, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
        AVCodecID id =
            index >= 0 ? d->format->streams[index]->codecpar->codec_id : AV_CODEC_ID_NONE;
        error = "Unsupported video codec \"" + std::string(avcodec_get_name(id)) + "\" in \"" +
                path + "\"";
        return false;
    }
    if (d->streamIndex < 0) {
        error = "No video stream in \"" + path + "\"";
        return false;
    }
    AVStream* stream = d->format->streams[d->streamIndex];
    const AVCodecParameters* par = stream->codecpar;
    if (par->width <= 0 || par->height <= 0) {
        error = "Video \"" + path + "\" has no picture size";
        return false;
    }
    if (par->width > kMaxSide || par->height > kMaxSide) {
        error = "Video \"" + path + "\" is too large (" + std::to_string(par->width) + "x" +
                std::to_string(par->height) + "; at most " + std::to_string(kMaxSide) + "x" +
                std::to_string(kMaxSide) + ")";
        return false;
    }
    // Only the picture is read; other streams' packets are dropped by the demuxer.
    for (unsigned i = 0; i < d->format->nb_streams; ++i)
        if (int(i) != d->streamIndex) d->format->streams[i]->discard = AVDISCARD_ALL;

    d->codec = avcodec_alloc_context3(decoder);
    if (!d->codec || avcodec_parameters_to_context(d->codec, par) < 0) {
        error = "Cannot set up the decoder for \"" + path + "\"";
        return false;
    }
    d->codec->thread_count = DecoderThreads(par->width, par->height);
    rc = avcodec_open2(d->codec, decoder, nullptr);
    if (rc < 0) {
        error = "Cannot open the " + std::string(decoder->name) + " decoder for \"" + path +
                "\": " + AvError(rc);
        return false;
    }
    d->packet = av_packet_alloc();
    d->next = av_frame_alloc();
    d->current = av_frame_alloc();
    if (!d->packet || !d->next || !d->current) {
        error = "Out of memory opening \"" + path + "\"";
        return false;
    }

    d->timeBase = stream->time_base;
    AVRational rate = av_guess_frame_rate(d->format, stream, nullptr);
    info.frameRate = rate.num > 0 && rate.den > 0 ? av_q2d(rate) : 30.0;
    d->frameDuration = 1.0 / info.frameRate;
    info.width = par->width;
    info.height = par->height;
    if (stream->duration > 0)
        info.length = double(stream->duration) * av_q2d(stream->time_base);
    else if (d->format->duration > 0)
        info.length = double(d->format->duration) / AV_TIME_BASE;
    info.frameCount = stream->nb_frames > 0 ? stream->nb_frames
                                            : int64_t(std::llround(info.length * info.frameRate));
    if (info.length <= 0 && info.frameCount > 0) info.length = info.frameCount / info.frameRate;
    d->rowStride = FFALIGN(info.width * 4, 32);
    d->rows.resize(size_t(d->rowStride) * size_t(info.height));
    impl = std::move(d);
    return true;
}

VideoDecoder::Status VideoDecoder::DecodeNext(int packetBudget, std::string& error) {
    if (!impl) {
        error = "No video is open";
        return Status::Error;
    }
    Impl& d = *impl;
    if (d.hasNext) return Status::Ready;
    for (;;) {
        int rc = avcodec_receive_frame(d.codec, d.next);
        if (rc == 0) {
            d.nextTime = d.TimeOf(d.next);
            d.hasNext = true;
            return Status::Ready;
        }
        if (rc == AVERROR_EOF) return Status::End;
        if (rc != AVERROR(EAGAIN)) {
            error = "Video decoding failed: " + AvError(rc);
            return Status::Error;
        }
        if (d.draining) return Status::End;
        if (packetBudget-- <= 0) return Status::Pending;

        rc = av_read_frame(d.format, d.packet);
        if (rc < 0) {
            // The end of the file, or a read error past the last whole packet: either way what
            // was read is all there is. Flushing hands back the frames the decoder still holds.
            d.draining = true;
            avcodec_send_packet(d.codec, nullptr);
            continue;
        }
        if (d.packet->stream_index != d.streamIndex) {
            av_packet_unref(d.packet);
            continue;
        }
        rc = avcodec_send_packet(d.codec, d.packet);
        av_packet_unref(d.packet);
        if (rc < 0 && rc != AVERROR(EAGAIN)) {
            // One damaged packet costs its frame; many in a row mean the stream is not decodable.
            if (++d.badPackets >= kMaxBadPacketsInARow) {
                error = "Video decoding failed: " + AvError(rc);
                return Status::Error;
            }
        } else {
            d.badPackets = 0;
        }
    }
}

bool VideoDecoder::HasNext() const {
    return impl && impl->hasNext;
}
double VideoDecoder::NextTime() const {
    return impl ? impl->nextTime : 0.0;
}
bool VideoDecoder::HasCurrent() const {
    return impl && impl->hasCurrent;
}
double VideoDecoder::CurrentTime() const {
    return impl ? impl->currentTime : 0.0;
}

void VideoDecoder::TakeNext() {
    if (!impl || !impl->hasNext) return;
    Impl& d = *impl;
    av_frame_unref(d.current);
    av_frame_move_ref(d.current, d.next);
    d.currentTime = d.nextTime;
    d.hasCurrent = true;
    d.hasNext = false;
}

bool VideoDecoder::ConvertCurrent(uint8_t* rgba, std::string& error) {
    if (!impl || !impl->hasCurrent) {
        error = "No video frame to show";
        return false;
    }
    Impl& d = *impl;
    const AVFrame* f = d.current;
    // A stream may change its picture size midway; it is scaled to the size the clip announced.
    d.scaler =
        sws_getCachedContext(d.scaler, f->width, f->height, AVPixelFormat(f->format), info.width,
                             info.height, AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (!d.scaler) {
        const char* name = av_get_pix_fmt_name(AVPixelFormat(f->format));
        error = "Cannot convert video pictures of format \"" +
                std::string(name ? name : "unknown") + "\"";
        return false;
    }
    uint8_t* dst[4] = {d.rows.data(), nullptr, nullptr, nullptr};
    int dstStride[4] = {d.rowStride, 0, 0, 0};
    sws_scale(d.scaler, f->data, f->linesize, 0, f->height, dst, dstStride);
    // The texture keeps its bottom row first.
    const size_t rowBytes = size_t(info.width) * 4;
    for (int y = 0; y < info.height; ++y)
        std::memcpy(rgba + size_t(info.height - 1 - y) * rowBytes,
                    d.rows.data() + size_t(y) * size_t(d.rowStride), rowBytes);
    return true;
}

bool VideoDecoder::Rewind(std::string& error) {
    if (!impl) {
        error = "No video is open";
        return false;
    }
    Impl& d = *impl;
    int64_t start = d.originTs != AV_NOPTS_VALUE ? d.originTs : 0;
    int rc = av_seek_frame(d.format, d.streamIndex, start, AVSEEK_FLAG_BACKWARD);
    if (rc < 0) rc = avformat_seek_file(d.format, d.streamIndex, INT64_MIN, start, start, 0);
    if (rc < 0) {
        // Not seekable (some containers keep no index): reading it again from the top will do.
        std::string path = d.path;
        if (Open(path, error)) return true;
        error = "Cannot return to the start of the video: " + error;
        return false;
    }
    avcodec_flush_buffers(d.codec);
    av_frame_unref(d.next);
    av_frame_unref(d.current);
    d.hasNext = d.hasCurrent = false;
    d.draining = false;
    d.badPackets = 0;
    d.lastTime = -1.0;
    return true;
}

}  // namespace engine::internal
