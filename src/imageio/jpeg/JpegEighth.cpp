#include "imageio/jpeg/JpegEighth.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <span>
#include <vector>

#include "imageio/jpeg/JpegBitReader.h"
#include "imageio/jpeg/JpegHuffman.h"
#include "imageio/jpeg/JpegLayout.h"
#include "imageio/jpeg/JpegScaledPixels.h"

namespace tz {
namespace {

// Zigzag position to natural position, with 16 more entries for runs that pass the block's
// end in damaged data: libjpeg puts those coefficients at position 63.
constexpr int kNaturalOrder[64 + 16] = {
    0,  1,  8,  16, 9,  2,  3,  10, 17, 24, 32, 25, 18, 11, 4,  5,  12, 19, 26, 33,
    40, 48, 41, 34, 27, 20, 13, 6,  7,  14, 21, 28, 35, 42, 49, 56, 57, 50, 43, 36,
    29, 22, 15, 23, 30, 37, 44, 51, 58, 59, 52, 45, 38, 31, 39, 46, 53, 60, 61, 54,
    47, 55, 62, 63, 63, 63, 63, 63, 63, 63, 63, 63, 63, 63, 63, 63, 63, 63, 63, 63};

// The natural positions the 2x2 inverse DCT takes besides the DC: rows and columns 0, 1, 3, 5, 7.
constexpr uint64_t ReducedIdctPositions() {
    uint64_t mask = 0;
    for (int row : {0, 1, 3, 5, 7})
        for (int column : {0, 1, 3, 5, 7})
            mask |= uint64_t{1} << (row * 8 + column);
    return mask & ~uint64_t{1};
}

struct Tables {
    HuffmanTable Dc[NUM_HUFF_TBLS];
    HuffmanTable Ac[NUM_HUFF_TBLS];
    CoefficientTable DcValues[NUM_HUFF_TBLS];
    CoefficientTable AcValues[NUM_HUFF_TBLS];
    AcSkipTable Skip[NUM_HUFF_TBLS];
};

struct Component {
    const HuffmanTable* Dc = nullptr;
    const HuffmanTable* Ac = nullptr;
    const CoefficientTable* DcValues = nullptr;
    const CoefficientTable* AcValues = nullptr;
    const AcSkipTable* Skip = nullptr;
    int16_t Quant[64] = {};
    int Predictor = 0;
};

// The layouts handled: one component, or YCbCr with chroma at 1x1 and luma at 1 or 2 by 1 or 2.
// At 1/8, libjpeg-turbo scales 4:2:0 chroma by a 2x2 inverse DCT and repeats the chroma of
// the other layouts (it upsamples without smoothing at this scale).
bool LayoutHandled(const jpeg_decompress_struct& cinfo) {
    const jpeg_component_info* c = cinfo.comp_info;
    if (cinfo.num_components == 1) return cinfo.jpeg_color_space == JCS_GRAYSCALE;
    if (cinfo.num_components != 3 || cinfo.jpeg_color_space != JCS_YCbCr) return false;
    for (int i = 1; i < 3; ++i)
        if (c[i].h_samp_factor != 1 || c[i].v_samp_factor != 1) return false;
    return c[0].h_samp_factor <= 2 && c[0].v_samp_factor <= 2;
}

// The file's settings this decoder relies on.
bool Handled(const jpeg_decompress_struct& cinfo) {
    if (cinfo.scale_num != 1 || cinfo.scale_denom != 8 || cinfo.out_color_space != JCS_EXT_BGR ||
        cinfo.progressive_mode || cinfo.arith_code || cinfo.data_precision != 8 ||
        cinfo.comps_in_scan != cinfo.num_components || cinfo.Ss != 0 || cinfo.Se != 63 ||
        cinfo.Ah != 0 || cinfo.Al != 0) {
        return false;
    }
    for (int i = 0; i < cinfo.num_components; ++i)
        if (cinfo.cur_comp_info[i] != &cinfo.comp_info[i]) return false;
    return true;
}

class EighthDecoder {
  public:
    EighthDecoder(const jpeg_decompress_struct& cinfo, Tables& tables)
        : cinfo_(cinfo), tables_(tables) {}

    bool Setup();
    bool Run(Picture& dest);

  private:
    bool SetUpComponent(int index, bool wholeBlocks);
    bool ChromaByIdct() const { return samplesPerMcu_ == 2 && rowsPerMcu_ == 2; }
    // The block decoding is inlined into the MCU loop, which keeps the reader in registers.
    [[gnu::always_inline]] bool SkippedBlock(JpegBitReader& bits, Component& c, uint8_t& sample);
    [[gnu::always_inline]] bool WholeBlock(JpegBitReader& bits, Component& c, uint8_t out[4]);
    [[gnu::always_inline]] bool DcCoefficient(JpegBitReader& bits, Component& c, int16_t& dc);
    [[gnu::always_inline]] bool Mcu(JpegBitReader& bits, int column);
    void RowsOut(int mcuRow, Picture& dest);
    uint8_t* Plane(int component, int row) {
        return samples_.data() + (size_t(component) * 2 + size_t(row)) * planeWidth_;
    }

    const jpeg_decompress_struct& cinfo_;
    Tables& tables_;
    bool grey_ = false;
    Component components_[3];
    int mcuColumns_ = 0, mcuRows_ = 0;
    int rowsPerMcu_ = 1, samplesPerMcu_ = 1;  // luma blocks down and across an MCU
    size_t planeWidth_ = 0;
    std::vector<uint8_t> samples_;  // 3 planes of rowsPerMcu_ rows
};

// A component whose blocks are decoded whole gets the AC value table, the others the skip table.
bool EighthDecoder::SetUpComponent(int index, bool wholeBlocks) {
    const jpeg_component_info& info = cinfo_.comp_info[index];
    Component& c = components_[index];
    const int dc = info.dc_tbl_no, ac = info.ac_tbl_no, quant = info.quant_tbl_no;
    if (dc < 0 || dc >= NUM_HUFF_TBLS || ac < 0 || ac >= NUM_HUFF_TBLS || quant < 0 ||
        quant >= NUM_QUANT_TBLS) {
        return false;
    }
    const JHUFF_TBL* dcSource = cinfo_.dc_huff_tbl_ptrs[dc];
    const JHUFF_TBL* acSource = cinfo_.ac_huff_tbl_ptrs[ac];
    const JQUANT_TBL* quantSource = cinfo_.quant_tbl_ptrs[quant];
    if (!dcSource || !acSource || !quantSource) return false;
    if (!BuildHuffmanTable(*dcSource, true, tables_.Dc[dc])) return false;
    if (!BuildHuffmanTable(*acSource, false, tables_.Ac[ac])) return false;
    BuildCoefficientTable(tables_.Dc[dc], true, tables_.DcValues[dc]);
    if (wholeBlocks) {
        BuildCoefficientTable(tables_.Ac[ac], false, tables_.AcValues[ac]);
    } else {
        BuildAcSkipTable(tables_.Ac[ac], tables_.Skip[ac]);
    }
    c.Dc = &tables_.Dc[dc];
    c.Ac = &tables_.Ac[ac];
    c.DcValues = &tables_.DcValues[dc];
    c.AcValues = &tables_.AcValues[ac];
    c.Skip = &tables_.Skip[ac];
    for (int i = 0; i < 64; ++i) {
        if (quantSource->quantval[i] > 255) return false;  // 16-bit tables: left to libjpeg
        c.Quant[i] = static_cast<int16_t>(quantSource->quantval[i]);
    }
    return true;
}

bool EighthDecoder::Setup() {
    grey_ = cinfo_.num_components == 1;
    // A one-component scan has one block an MCU, whatever the sampling factors say.
    if (!grey_) {
        samplesPerMcu_ = cinfo_.comp_info[0].h_samp_factor;
        rowsPerMcu_ = cinfo_.comp_info[0].v_samp_factor;
    }
    for (int i = 0; i < cinfo_.num_components; ++i)
        if (!SetUpComponent(i, i > 0 && ChromaByIdct())) return false;
    const McuRow mcuRow = McuRowOf(cinfo_);
    mcuColumns_ = static_cast<int>(mcuRow.Mcus);
    mcuRows_ = static_cast<int>((cinfo_.image_height + mcuRow.Rows - 1) / mcuRow.Rows);
    planeWidth_ = size_t(mcuColumns_) * samplesPerMcu_;
    samples_.resize(planeWidth_ * 3 * 2);
    return true;
}

inline bool EighthDecoder::DcCoefficient(JpegBitReader& bits, Component& c, int16_t& dc) {
    bits.Need(32);
    const int32_t entry = c.DcValues->Entries[bits.Peek(kHuffmanLookupBits)];
    if (entry) {
        bits.Drop(entry & 31);
        c.Predictor += entry >> 16;
    } else {
        const int size = DecodeSymbol(bits, *c.Dc);
        if (size < 0) return false;
        if (size) c.Predictor += ExtendMagnitude(bits.Take(size), size);
    }
    // libjpeg keeps the coefficient in 16 bits; values beyond only come from damaged data.
    if (c.Predictor < INT16_MIN || c.Predictor > INT16_MAX) return false;
    dc = static_cast<int16_t>(c.Predictor);
    return true;
}

// A block whose only use is its DC coefficient: the AC codes are passed over, several at a
// time where the skip table has them.
inline bool EighthDecoder::SkippedBlock(JpegBitReader& bits, Component& c, uint8_t& sample) {
    int16_t dc;
    if (!DcCoefficient(bits, c, dc)) return false;
    sample = DcSample(dc, c.Quant[0]);
    int left = 63;  // coefficient positions still to come
    while (left > 0) {
        bits.Need(kAcSkipBits);
        const unsigned entry = c.Skip->Entries[bits.Peek(kAcSkipBits)];
        if (static_cast<int>(entry >> 5) <= left) {
            bits.Drop(static_cast<int>(entry & 15));
            if (entry & kSkipEndsBlock) return true;
            left -= static_cast<int>(entry >> 5);
            continue;
        }
        bits.Need(32);
        const int symbol = DecodeSymbol(bits, *c.Ac);
        if (symbol < 0) return false;
        if (EndsBlock(symbol)) return true;
        bits.Drop(symbol & 15);
        left -= PositionsPassed(symbol);
    }
    return true;
}

// A chroma block of 4:2:0, decoded with its coefficients for the 2x2 inverse DCT.
inline bool EighthDecoder::WholeBlock(JpegBitReader& bits, Component& c, uint8_t out[4]) {
    int16_t coefficients[64] = {};
    if (!DcCoefficient(bits, c, coefficients[0])) return false;
    uint64_t used = 0;  // the natural positions given a value
    for (int k = 1; k < 64;) {
        bits.Need(32);
        int passed, value;
        const int32_t entry = c.AcValues->Entries[bits.Peek(kHuffmanLookupBits)];
        if (entry) {
            bits.Drop(entry & 31);
            if (entry & kEndsBlock) break;
            passed = (entry >> 8) & 31;
            value = entry >> 16;
        } else {
            const int symbol = DecodeSymbol(bits, *c.Ac);
            if (symbol < 0) return false;
            if (EndsBlock(symbol)) break;
            passed = PositionsPassed(symbol);
            value = (symbol & 15) ? ExtendMagnitude(bits.Take(symbol & 15), symbol & 15) : 0;
        }
        k += passed;
        if (value == 0) continue;  // 16 zeros
        const int position = kNaturalOrder[k - 1];
        coefficients[position] = static_cast<int16_t>(value);
        used |= uint64_t{1} << position;
    }
    if (used & ReducedIdctPositions()) return Idct2x2(coefficients, c.Quant, out);
    if (!FlatReducedSample(coefficients[0], c.Quant[0], out[0])) return false;
    out[1] = out[2] = out[3] = out[0];
    return true;
}

inline bool EighthDecoder::Mcu(JpegBitReader& bits, int column) {
    const int across = samplesPerMcu_, down = rowsPerMcu_;
    const int x = column * across;
    for (int block = 0; block < across * down; ++block) {
        if (!SkippedBlock(bits, components_[0], Plane(0, block / across)[x + block % across]))
            return false;
    }
    for (int i = 1; i < cinfo_.num_components; ++i) {
        uint8_t out[4];  // 2x2, row by row
        if (ChromaByIdct()) {
            if (!WholeBlock(bits, components_[i], out)) return false;
        } else {
            if (!SkippedBlock(bits, components_[i], out[0])) return false;
            out[1] = out[2] = out[3] = out[0];
        }
        for (int row = 0; row < down; ++row)
            std::memcpy(Plane(i, row) + x, out + 2 * row, static_cast<size_t>(across));
    }
    return true;
}

void EighthDecoder::RowsOut(int mcuRow, Picture& dest) {
    for (int r = 0; r < rowsPerMcu_; ++r) {
        const int y = mcuRow * rowsPerMcu_ + r;
        if (y >= dest.Height()) return;
        uint8_t* out = dest.Row(y);
        if (!grey_) {
            YccRowToBgr(Plane(0, r), Plane(1, r), Plane(2, r), out, dest.Width());
            continue;
        }
        const uint8_t* grey = Plane(0, r);
        for (int x = 0; x < dest.Width(); ++x, out += 3)
            out[0] = out[1] = out[2] = grey[x];
    }
}

bool EighthDecoder::Run(Picture& dest) {
    // The planes cover the output size by construction; the check keeps a mismatch harmless.
    if (dest.Width() != static_cast<int>(cinfo_.output_width) ||
        dest.Height() != static_cast<int>(cinfo_.output_height) ||
        size_t(dest.Width()) > planeWidth_ || dest.Height() > mcuRows_ * rowsPerMcu_ ||
        dest.Format() != PixelFormat::Bgr24) {
        return false;
    }
    JpegBitReader bits({cinfo_.src->next_input_byte, cinfo_.src->bytes_in_buffer});
    const unsigned interval = cinfo_.restart_interval;
    unsigned untilRestart = interval;
    int restarts = 0;
    for (int row = 0; row < mcuRows_; ++row) {
        for (int column = 0; column < mcuColumns_; ++column) {
            if (interval && untilRestart-- == 0) {
                if (!bits.Restart(restarts++ & 7)) return false;
                for (Component& c : components_)
                    c.Predictor = 0;
                untilRestart = interval - 1;
            }
            if (!Mcu(bits, column)) return false;
        }
        if (bits.ReadPastData()) return false;
        RowsOut(row, dest);
    }
    return true;  // a file may end here without its end marker, as libjpeg accepts too
}

}  // namespace

bool DecodeEighthScale(const jpeg_decompress_struct& cinfo, Picture& dest) {
    // Every JPEG read comes here; the tables are only made for files this decoder takes.
    if (!Handled(cinfo) || !LayoutHandled(cinfo)) return false;
    std::unique_ptr<Tables> tables(new (std::nothrow) Tables);
    if (!tables) return false;
    try {
        EighthDecoder decoder(cinfo, *tables);
        return decoder.Setup() && decoder.Run(dest);
    } catch (const std::bad_alloc&) {
        return false;
    }
}

}  // namespace tz
