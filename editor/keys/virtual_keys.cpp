#include "virtual_keys.h"

#include <array>

#include "key_state.h"

namespace porog {

namespace {

// One row per key of the range that is not a letter, digit or space.
struct NamedKey {
    int code;
    int qtKey;
    unsigned long keysym;
};

// X keysyms are written as numbers so no X header is needed here.
constexpr std::array<NamedKey, 46> kNamedKeys{{
    {33, Qt::Key_PageUp, 0xff55},    {34, Qt::Key_PageDown, 0xff56}, {35, Qt::Key_End, 0xff57},
    {36, Qt::Key_Home, 0xff50},      {37, Qt::Key_Left, 0xff51},     {38, Qt::Key_Up, 0xff52},
    {39, Qt::Key_Right, 0xff53},     {40, Qt::Key_Down, 0xff54},     {41, Qt::Key_Select, 0xff60},
    {42, Qt::Key_Print, 0xff61},     {43, Qt::Key_Execute, 0xff62},  {44, Qt::Key_SysReq, 0xff15},
    {45, Qt::Key_Insert, 0xff63},    {46, Qt::Key_Delete, 0xffff},   {47, Qt::Key_Help, 0xff6a},
    {91, Qt::Key_Super_L, 0xffeb},   {92, Qt::Key_Super_R, 0xffec},  {93, Qt::Key_Menu, 0xff67},
    {95, Qt::Key_Sleep, 0x1008ff2f}, {106, Qt::Key_unknown, 0xffaa}, {107, Qt::Key_unknown, 0xffab},
    {108, Qt::Key_unknown, 0xffac},  {109, Qt::Key_unknown, 0xffad}, {110, Qt::Key_unknown, 0xffae},
    {111, Qt::Key_unknown, 0xffaf},  {112, Qt::Key_F1, 0xffbe},      {113, Qt::Key_F2, 0xffbf},
    {114, Qt::Key_F3, 0xffc0},       {115, Qt::Key_F4, 0xffc1},      {116, Qt::Key_F5, 0xffc2},
    {117, Qt::Key_F6, 0xffc3},       {118, Qt::Key_F7, 0xffc4},      {119, Qt::Key_F8, 0xffc5},
    {120, Qt::Key_F9, 0xffc6},       {121, Qt::Key_F10, 0xffc7},     {122, Qt::Key_F11, 0xffc8},
    {123, Qt::Key_F12, 0xffc9},      {124, Qt::Key_F13, 0xffca},     {125, Qt::Key_F14, 0xffcb},
    {126, Qt::Key_F15, 0xffcc},      {127, Qt::Key_F16, 0xffcd},     {128, Qt::Key_F17, 0xffce},
    {96, Qt::Key_unknown, 0xffb0},   {97, Qt::Key_unknown, 0xffb1},  {98, Qt::Key_unknown, 0xffb2},
    {99, Qt::Key_unknown, 0xffb3},
}};

constexpr unsigned long kKeysymSpace = 0x20;
constexpr unsigned long kKeysym0 = 0x30;
constexpr unsigned long kKeysymA = 0x61;  // lower-case a: the unshifted symbol of the key
constexpr unsigned long kKeysymKeypad4 = 0xffb4;

}  // namespace

int virtualKeyOfQtKey(int qtKey) {
    // Qt's codes of space, digits and upper-case letters are the virtual-key codes themselves.
    if (qtKey == Qt::Key_Space || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) ||
        (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z))
        return qtKey;
    for (const NamedKey& key : kNamedKeys)
        if (key.qtKey == qtKey && qtKey != Qt::Key_unknown) return key.code;
    return 0;
}

unsigned long keysymOfVirtualKey(int code) {
    if (code == 32) return kKeysymSpace;
    if (code >= '0' && code <= '9') return kKeysym0 + static_cast<unsigned long>(code - '0');
    if (code >= 'A' && code <= 'Z') return kKeysymA + static_cast<unsigned long>(code - 'A');
    if (code >= 100 && code <= 105) return kKeysymKeypad4 + static_cast<unsigned long>(code - 100);
    for (const NamedKey& key : kNamedKeys)
        if (key.code == code) return key.keysym;
    return 0;
}

}  // namespace porog
