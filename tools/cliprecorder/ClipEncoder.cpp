// ClipEncoder: FFmpeg's MPEG-4 Part 2 encoder and muxer behind a frame-at-a-time writer.
#include "tools/cliprecorder/ClipEncoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

namespace cliprecorder {

// Encodes RGBA textures into an MPEG-4 video file, one frame per call, with the FFmpeg objects
// held in Parts. The order is Open, AddFrame for each picture, then Finish; headerWritten and
// finished let the later calls refuse when there is no open clip. AddFrame scales and flips a
// texture into one reused frame and sends it to the encoder, and Drain moves finished packets on
// to the file. Finish flushes what the encoder still holds, then writes the trailer and closes the
// file.
struct ClipEncoder::Parts {
    AVFormatContext* out = nullptr;
    AVCodecContext* enc = nullptr;
    AVStream* stream = nullptr;
    AVFrame* frame = nullptr;
    AVPacket* packet = nullptr;
    SwsContext* scaler = nullptr;
    int scalerWidth = 0, scalerHeight = 0;  // the source size `scaler` was made for
    bool headerWritten = false;
    bool finished = false;
    // This also runs after an Open that stopped halfway, so pointers may still be null, which the
    // FFmpeg free functions accept. The file is closed here only if Finish has not done it, as
    // avio_closep sets pb to null.
    ~Parts() {
        sws_freeContext(scaler);
        av_packet_free(&packet);
        av_frame_free(&frame);
        avcodec_free_context(&enc);
        if (out && out->pb) avio_closep(&out->pb);
        avformat_free_context(out);
    }
};

namespace {
bool Fail(std::string* error, const std::string& message) {
    if (error) *error = message;
    return false;
}
}  // namespace

ClipEncoder::ClipEncoder() = default;
// Defined here because destroying Parts needs its full definition, which only this file has.
ClipEncoder::~ClipEncoder() = default;

bool ClipEncoder::Open(const std::string& path, const ClipFormat& format, std::string* error) {
    parts = std::make_unique<Parts>();
    framesWritten = 0;
    Parts& p = *parts;
    // YUV420P keeps colour at half the width and height, so odd sizes do not divide evenly.
    if (format.width <= 0 || format.height <= 0 || format.width % 2 || format.height % 2)
        return Fail(error, "the clip size must be positive and even");
    if (format.fps <= 0) return Fail(error, "the frame rate must be positive");
    if (avformat_alloc_output_context2(&p.out, nullptr, nullptr, path.c_str()) < 0)
        return Fail(error, "no container for " + path);
    const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_MPEG4);
    if (!codec) return Fail(error, "this FFmpeg has no MPEG-4 encoder");
    p.stream = avformat_new_stream(p.out, nullptr);
    p.enc = avcodec_alloc_context3(codec);
    if (!p.stream || !p.enc) return Fail(error, "out of memory");
    p.enc->width = format.width;
    p.enc->height = format.height;
    // One tick is one frame, so timestamps are plain frame numbers: at 30 fps, frame 45 is shown
    // at 1.5 seconds.
    p.enc->time_base = {1, format.fps};
    p.enc->framerate = {format.fps, 1};
    p.enc->pix_fmt = AV_PIX_FMT_YUV420P;
    p.enc->bit_rate = format.bitRate;
    p.enc->rc_max_rate = format.bitRate * 3 / 2;
    p.enc->rc_buffer_size = int(format.bitRate);
    p.enc->gop_size = format.fps;  // a key frame a second, so looping restarts cleanly
    p.enc->max_b_frames = 0;
    // Some containers keep the codec's setup data in the file header. The flag must be set before
    // the encoder is opened.
    if (p.out->oformat->flags & AVFMT_GLOBALHEADER) p.enc->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    if (avcodec_open2(p.enc, codec, nullptr) < 0) return Fail(error, "cannot open the encoder");
    avcodec_parameters_from_context(p.stream->codecpar, p.enc);
    p.stream->time_base = p.enc->time_base;
    if (avio_open(&p.out->pb, path.c_str(), AVIO_FLAG_WRITE) < 0)
        return Fail(error, "cannot write " + path);
    if (avformat_write_header(p.out, nullptr) < 0) return Fail(error, "cannot write the header");
    p.headerWritten = true;

    p.frame = av_frame_alloc();
    p.packet = av_packet_alloc();
    if (!p.frame || !p.packet) return Fail(error, "out of memory");
    p.frame->format = p.enc->pix_fmt;
    p.frame->width = format.width;
    p.frame->height = format.height;
    if (av_frame_get_buffer(p.frame, 0) < 0) return Fail(error, "no frame buffer");
    return true;
}

// Takes packets until the encoder wants more input (EAGAIN) or is fully flushed (EOF); both are
// normal ends.
bool ClipEncoder::Drain(std::string* error) {
    Parts& p = *parts;
    for (;;) {
        int rc = avcodec_receive_packet(p.enc, p.packet);
        if (rc == AVERROR(EAGAIN) || rc == AVERROR_EOF) return true;
        if (rc < 0) return Fail(error, "the encoder failed");
        // Without a duration the last frame has none, and the MP4 edit list cuts it off.
        if (p.packet->duration <= 0) p.packet->duration = 1;
        // The muxer may choose its own time base when the header is written. With 1/15360 at 30
        // fps, frame 1 becomes tick 512.
        av_packet_rescale_ts(p.packet, p.enc->time_base, p.stream->time_base);
        p.packet->stream_index = p.stream->index;
        if (av_interleaved_write_frame(p.out, p.packet) < 0)
            return Fail(error, "cannot write a frame");
    }
}

bool ClipEncoder::AddFrame(const engine::Texture2D& texture, std::string* error) {
    if (!parts || !parts->headerWritten || parts->finished)
        return Fail(error, "the clip is not open");
    Parts& p = *parts;
    const int w = texture.Width(), h = texture.Height();
    if (w <= 0 || h <= 0 || texture.RawData().size() < size_t(w) * size_t(h) * 4)
        return Fail(error, "the frame has no pixels");
    if (!p.scaler || p.scalerWidth != w || p.scalerHeight != h) {
        sws_freeContext(p.scaler);
        // Area averaging keeps thin lines (crosshair, text) when shrinking.
        p.scaler = sws_getContext(w, h, AV_PIX_FMT_RGBA, p.enc->width, p.enc->height,
                                  AV_PIX_FMT_YUV420P, SWS_AREA, nullptr, nullptr, nullptr);
        if (!p.scaler) return Fail(error, "cannot scale the frame");
        p.scalerWidth = w;
        p.scalerHeight = h;
    }
    // The encoder may still hold the previous picture's buffer, so the frame gets its own copy
    // before it is overwritten.
    if (av_frame_make_writable(p.frame) < 0) return Fail(error, "no frame buffer");
    // The texture's rows run bottom-first: start at its last row and step backwards.
    const int stride = w * 4;
    // For a 4 by 3 texture the stride is 16, so reading starts at byte 32 and goes on to 16 and 0.
    const uint8_t* top = texture.RawData().data() + size_t(h - 1) * size_t(stride);
    const uint8_t* const srcPlanes[1] = {top};
    const int srcStrides[1] = {-stride};
    sws_scale(p.scaler, srcPlanes, srcStrides, 0, h, p.frame->data, p.frame->linesize);
    p.frame->pts = framesWritten;
    if (avcodec_send_frame(p.enc, p.frame) < 0) return Fail(error, "cannot encode a frame");
    ++framesWritten;
    return Drain(error);
}

bool ClipEncoder::Finish(std::string* error) {
    if (!parts || !parts->headerWritten || parts->finished)
        return Fail(error, "the clip is not open");
    Parts& p = *parts;
    // Set before flushing, so a Finish that fails cannot be repeated.
    p.finished = true;
    // A null frame tells the encoder that no more input follows.
    if (avcodec_send_frame(p.enc, nullptr) < 0) return Fail(error, "cannot flush the encoder");
    if (!Drain(error)) return false;
    if (av_write_trailer(p.out) < 0) return Fail(error, "cannot write the trailer");
    if (avio_closep(&p.out->pb) < 0) return Fail(error, "cannot close the file");
    return true;
}

}  // namespace cliprecorder
