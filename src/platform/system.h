// SPDX-License-Identifier: Zlib
// Everything the program needs of the machine besides drawing: sound channels,
// polled input, file streams, folders, the clock, the calendar, the random
// generator and the text operations.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

struct SoundData;
struct ChannelData;
struct StreamData;

using Sound = std::shared_ptr<SoundData>;
using Channel = std::shared_ptr<ChannelData>;
using Stream = std::shared_ptr<StreamData>;

// ---- Audio -----------------------------------------------------------------

constexpr int LoopingSound = 1;  // LoadSound flag

// "OpenAL" always (OpenAL's default device); then the system's sound outputs
// OpenAL can be told to use, where it has a choice (Windows: "DirectSound",
// "WASAPI", "Multimedia Wave"); after OfferOpenALDevices also "OpenAL " + each
// device name.
std::vector<std::string> AudioBackEndNames();
bool AudioBackEndExists(const std::string& name);  // ignores case
// Opens the named driver. False when it does not exist or cannot start; every
// audio call still works afterwards, silently.
bool SelectAudioBackEnd(const std::string& name);
bool OfferOpenALDevices();

// WAV or OGG Vorbis; Null when missing or undecodable.
Sound LoadSound(const std::string& path, int flags = 0);
int SoundLengthMillis(const Sound& sound);
Channel AllocChannel();
// Sets the sound up on the channel, paused; replaces what it was playing.
Channel ChannelCue(const Sound& sound, const Channel& channel);
void ChannelStart(const Channel& channel);
void ChannelStop(const Channel& channel);
bool ChannelIsPlaying(const Channel& channel);
void ChannelSetVolume(const Channel& channel, double volume);  // 0..1
void ChannelSetPan(const Channel& channel, double pan);        // -1 left .. 1 right
void ChannelSetRate(const Channel& channel, double rate);      // 1 recorded speed, 2 an octave up

// ---- Input (polled; each call pumps pending window events) -----------------

int KeyPresses(int key);  // presses since the last call for that key, then 0
// Windows virtual-key numbering, 1-255. A key pressed and let go before any
// read saw it down reads as held until the frame is presented (100 ms at most).
bool KeyHeld(int key);
int NextTypedChar();  // Latin-1 code from a queue of 256, 0 when empty
void ClearKeys();
int MousePresses(int button);  // 1 left, 2 right, 3 middle
bool MouseHeld(int button);
bool CloseRequested();  // true once per press of the window's close button

int JoystickCount();
std::string JoystickName(int port);  // ports are 0-based here
int JoystickButtonMask(int port);    // bit n set when button n exists
bool JoystickButtonHeld(int button, int port);
double JoystickAxisX(int port);  // -1 .. 1
double JoystickAxisY(int port);
double JoystickAxisZ(int port);
double JoystickAxisR(int port);
double JoystickAxisU(int port);
double JoystickAxisV(int port);
double JoystickHat(int port);  // -1 centred, else a fraction of a turn clockwise from up

// ---- Files and folders -----------------------------------------------------

// Regular files only: a FIFO, a device or a folder is refused (Null) without
// the call ever waiting on it. `why` (when given) says why for the log.
Stream OpenForReading(const std::string& path);
Stream OpenForReading(const std::string& path, std::string* why);
// A new empty file at path: made under a fresh name beside it and put in
// place at once, so a link planted at path is replaced, never written
// through. Null when path is a link or a folder, or nothing can be made.
Stream OpenForWriting(const std::string& path);
// A new empty file beside path under a fresh name (createdPath), created
// exclusively and with path's permission bits; the safe savers rename it over
// path when it is complete (ReplaceFile).
Stream CreateStreamBeside(const std::string& path, std::string& createdPath);
// Renames from over to, unless to is a link or something other than a
// regular file; `why` says why it was refused.
bool ReplaceFile(const std::string& from, const std::string& to, std::string* why = nullptr);
// Gives the file at path a second name (or a copy) at `copy`; false when
// `copy` exists or neither works.
bool KeepCopy(const std::string& path, const std::string& copy);
void CloseStream(const Stream& stream);
bool Eof(const Stream& stream);
// Reading budgets: at most maxBytes of the file are read (the rest looks like
// its end) and ReadLine gives at most maxLineLength characters of a line
// (the rest of the line is passed over). Both are unlimited until set.
void SetReadBudget(const Stream& stream, int64_t maxBytes, int maxLineLength);
// True when the reader did not get the file as it is: a budget ended the
// reading or cut a line, or a zero byte ended a line.
bool ReadWasCut(const Stream& stream);
// Bytes up to the end of a line or of the file. A line ends at a line feed, a
// carriage return (alone, before a line feed, or several before one) or a
// zero byte.
std::string ReadLine(const Stream& stream);
// The low byte of each character, then 13, 10.
void WriteLine(const Stream& stream, const std::string& text);
int ReadByte(const Stream& stream);  // 0 past the end
void WriteByte(const Stream& stream, int value);
int32_t ReadInt32(const Stream& stream);  // little-endian; 0 past the end
void WriteInt32(const Stream& stream, int32_t value);
int64_t ReadInt64(const Stream& stream);
void WriteInt64(const Stream& stream, int64_t value);
std::string ReadChars(const Stream& stream, int count);  // shorter at the end
void WriteChars(const Stream& stream, const std::string& text);
// False when a write or a read failed (disk full, an I/O error, stream Null);
// the safe writers and the score reader check it.
bool StreamGood(const Stream& stream);
// Hands what is buffered to the system now (the log, so a killed program leaves its lines).
void FlushStream(const Stream& stream);
// Flushes and waits until the written bytes are on the disk; false when they are not.
bool SyncStream(const Stream& stream);
// Waits until the folder holding path has its entries (a rename) on the disk.
bool SyncFolderOf(const std::string& path);

std::string WorkingFolder();  // no trailing "/"
std::string ProgramFolder();  // the folder holding the running program, no trailing "/"
bool FolderWritable(const std::string& path);          // new files can be made in it
std::string EnvironmentText(const std::string& name);  // empty when unset
std::string HomeFolder();               // $HOME, else the account's home folder; empty when unknown
// Where the system keeps its users' program files: $XDG_DATA_HOME as set (a
// relative one included), %APPDATA% on Windows; empty when unset.
std::string UserDataRoot();
bool IsAbsolutePath(const std::string& path);  // "/..." here, "C:/..." too on Windows
// What is at a path; the values are those the older numbered form gave.
enum PathType : int { PathAbsent = 0, PathIsFile = 1, PathIsFolder = 2 };
PathType PathKind(const std::string& path);
bool RenameFile(const std::string& from, const std::string& to);  // replaces `to`
bool DeleteFile(const std::string& path);
bool CreateFolder(const std::string& path);
// The names in a folder (files and folders, without "." and ".."), in no
// particular order; empty when it cannot be read.
std::vector<std::string> FolderEntries(const std::string& path);

// ---- Refused files -------------------------------------------------------

// Readers refuse a file that would make them take more memory than their budget
// (a picture of over 16.7 million pixels, a sound of over 64 MiB decoded, a
// glyph of over 2048 pixels a side), as they refuse a corrupt one, and pass one
// line ("Refused <path>: <why>") to this handler. None is set at start.
using LoadProblemHandler = void (*)(const std::string& line);
void SetLoadProblemHandler(LoadProblemHandler handler);

// ---- Time ------------------------------------------------------------------

int32_t ClockMillis();         // wraps like a 32-bit counter
void SleepMillis(int millis);  // negative values do not sleep
std::string TodayText();       // "%d %b %Y" with English month names
std::string NowText();         // "%H:%M:%S"

// The local calendar time, as the back end sees it (fixed on the headless one).
struct CalendarTime {
    int year = 2000, month = 1, day = 1;  // month 1-12
    int hour = 0, minute = 0, second = 0;
};
CalendarTime LocalCalendarTime();

// ---- The process -----------------------------------------------------------

// The program's arguments (after its own name) as UTF-8 texts.
std::vector<std::string> ProgramArguments(int argc, char** argv);
// Lets --help, --version and the replay commands print on the console the
// program was started from, where the program has none of its own (a Windows
// program of the GUI subsystem); nothing changes where output already goes
// somewhere (a terminal, a file, a pipe).
void UseStartingConsole();
// A problem the player has to see outside the game's window (a bad command
// line, no display at all): the text goes to stderr, or on Windows, when
// stderr goes nowhere, into a message box.
void ReportProblem(const std::string& text);

// ---- Memory ----------------------------------------------------------------

// Bytes the allocator has handed out and not taken back (0 where it cannot tell).
int64_t MemoryInUse();
// Gives the allocator's free pages back to the system (with glibc's, only
// when it holds at least 8 MB free: less is left for the next frames to
// reuse); the bytes by which the resident size shrank (0 when it did not or
// cannot be measured). Slow on a fragmented heap: tens of milliseconds.
int64_t ReleaseFreeMemory();

// Lets freed blocks of up to 32 MB wait with the allocator for the next
// request (until ReleaseFreeMemory) instead of going back to the system at
// once. A software GL driver frees and takes blocks of hundreds of kilobytes
// every frame, and a block fresh from the system costs a page fault per page:
// about 600 a frame at 5000 sprites. Process-wide; the desktop display sets it.
void KeepFreedBlocksForReuse();

// ---- Random numbers --------------------------------------------------------

void SeedRandom(int64_t seed);  // state = seed AND 0x7FFFFFFF (4660 for 0 or 0x7FFFFFFF)
int32_t RandomState();
double RandomRaw();  // [0, 1)
double RandomReal(double low, double high);
int RandomInt(int low, int high);

// ---- Text ------------------------------------------------------------------

std::string SubText(const std::string& text, int position, int length = -1);  // 1-based
std::string LeftText(const std::string& text, int n);
std::string RightText(const std::string& text, int n);
int FindText(const std::string& text, const std::string& part, int start = 1);  // 0 when absent
std::string ReplaceText(const std::string& text, const std::string& find, const std::string& with);
std::string TrimText(const std::string& text);  // drops codes below 33 at both ends
std::string UpperText(const std::string& text);
std::string LowerText(const std::string& text);
std::string CharText(int code);
int CharCode(const std::string& text);  // -1 for an empty text
// Skips leading codes below 33, then an optional sign, then "%" binary, "$" hex
// or decimal digits, stopping at the first character that does not fit.
int32_t TextToInt(const std::string& text);
int64_t TextToInt64(const std::string& text);
// TextToInt for numbers from outside: one beyond the 32-bit range reads as
// the nearest end of the range (never wraps back into it).
int32_t TextToIntClamped(const std::string& text);
std::string IntToText(int64_t value);
// The last `digits` characters of the value written after as many zeros:
// ZeroPadded(7, 3) is "007", ZeroPadded(1234, 3) is "234".
std::string ZeroPadded(int64_t value, int digits);

// ---- Numbers ---------------------------------------------------------------

double SinDeg(double degrees);
double CosDeg(double degrees);
// value mod size in 0 .. size - 1 (size > 0).
inline int Wrap(int value, int size) {
    int r = value % size;
    return r < 0 ? r + size : r;
}

}  // namespace platform
