#pragma once
// The program's own settings (not a test's): screen saver and its delay,
// Polish letters on the screen and the keyboard, the letter standard for
// display, and whether the options and a run log are written. They travel
// as one stream object of type 1010 in the options file:
//   F2 03 | 4F 50 8E 34 (the mark) | Bool | CzasScreen | StdPlLiter
// twelve bytes, little-endian.

#include <cstdint>
#include <memory>

#include "platform/stream/object.h"
#include "platform/stream/registry.h"

namespace mtw {

class TStream;

struct FOpcje {
    uint16_t Bool = 0;        // flag bits, below
    uint16_t CzasScreen = 0;  // screen-saver delay in seconds
    uint16_t StdPlLiter = 0;  // letter standard for display, 0 to 3
    bool operator==(const FOpcje&) const = default;
};

// The mark that follows the type number in an options file.
inline constexpr uint32_t NagOpcje = 0x348E504F;
inline constexpr uint16_t kTypOpcji = 1010;

class TOpcjePrg : public TObject {
  public:
    enum : uint16_t {
        kScreenSaver = 1,
        kPlKeyboard = 2,
        kPlScreen = 4,
        kSaveOpc = 8,
        kSaveLog = 16,
        kPrawyAlt = 32,
    };

    explicit TOpcjePrg(const FOpcje& AOpcje) : Opcje(AOpcje) {}

    // The loader of type 1010: refuses a stream whose mark differs.
    static std::unique_ptr<TObject> Load(TStream& s);
    uint16_t StreamType() const override { return kTypOpcji; }
    void Store(TStream& s) const override;

    void SetScreenSaver(bool on) { Set(kScreenSaver, on); }
    void SetPlKeyboard(bool on) { Set(kPlKeyboard, on); }
    void SetPlScreen(bool on) { Set(kPlScreen, on); }
    void SetSaveOpc(bool on) { Set(kSaveOpc, on); }
    void SetSaveLog(bool on) { Set(kSaveLog, on); }
    void SetPrawyAlt(bool on) { Set(kPrawyAlt, on); }
    bool IsScreenSaver() const { return Is(kScreenSaver); }
    bool IsPlKeyboard() const { return Is(kPlKeyboard); }
    bool IsPlScreen() const { return Is(kPlScreen); }
    bool IsSaveOpc() const { return Is(kSaveOpc); }
    bool IsSaveLog() const { return Is(kSaveLog); }
    bool IsPrawyAlt() const { return Is(kPrawyAlt); }

    void SetStdPlLiter(uint16_t w) { Opcje.StdPlLiter = w; }
    uint16_t ShowStdPlLiter() const { return Opcje.StdPlLiter; }
    void SetScreenSaverTime(uint16_t w) { Opcje.CzasScreen = w; }
    uint16_t ShowScreenSaverTime() const { return Opcje.CzasScreen; }

    // Puts the options into effect: screen saver, keyboard emulation, the
    // Polish glyphs, saver delay, letter standard, right Alt.
    void UwzglednijOpcje() const;

    FOpcje Opcje;

  private:
    void Set(uint16_t bit, bool on) {
        Opcje.Bool = static_cast<uint16_t>(on ? Opcje.Bool | bit : Opcje.Bool & ~bit);
    }
    bool Is(uint16_t bit) const { return (Opcje.Bool & bit) != 0; }
};

extern const TStreamRec ROpcje;

// The defaults: keyboard emulation on both Alt keys, screen glyphs, save the
// options, run log; saver off with no delay; the Mazovia standard.
void StdOpcje(FOpcje& o);

// Registers the options type and the two test headers with the streams.
void RegisterOpcje();

}  // namespace mtw
