// Reads a window's UI Automation tree as a Windows screen reader gets it, through IUIAutomation,
// and prints it: the window itself, then every element below it, one a line, as
// "CONTROL TYPE<tab>NAME" in UTF-8.
//
// Usage: uia_tree.exe [TITLE]   (default: Form1)
// Exit codes: 0 read; 2 no UI Automation client on this system; 3 no window with that title;
// 1 the tree could not be read.
//
// Only the calls every UI Automation client has are used: the element of a window handle, all its
// descendants under a condition that is always true, and each one's current name and control type.
// MinGW-w64's headers lack these interfaces, so the few used are declared here; a slot that is
// never called keeps only its place in the table.
#include <windows.h>

#include <cstdio>
#include <string>

// Outside an anonymous namespace: the compiler would otherwise see that nothing in this file
// implements the interfaces and drop every call made through them.
namespace uia {

constexpr GUID kClsidUiAutomation = {
    0xff48dba4, 0x60ef, 0x4201, {0xaa, 0x87, 0x54, 0x10, 0x3e, 0xef, 0x59, 0x4e}};
constexpr GUID kIidUiAutomation = {
    0x30cbe57d, 0xd9d0, 0x452a, {0xab, 0x13, 0x7a, 0xc5, 0xac, 0x48, 0x25, 0xee}};

constexpr int kTreeScopeDescendants = 4;

// A method of the table that this program never calls.
#define UNUSED_SLOT(name) virtual HRESULT STDMETHODCALLTYPE name() = 0

struct Condition : IUnknown {};

struct Element;

struct ElementArray : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE get_Length(int* length) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetElement(int index, Element** element) = 0;
};

struct Element : IUnknown {
    UNUSED_SLOT(SetFocus);
    UNUSED_SLOT(GetRuntimeId);
    UNUSED_SLOT(FindFirst);
    virtual HRESULT STDMETHODCALLTYPE FindAll(int scope, Condition* condition,
                                              ElementArray** found) = 0;
    UNUSED_SLOT(FindFirstBuildCache);
    UNUSED_SLOT(FindAllBuildCache);
    UNUSED_SLOT(BuildUpdatedCache);
    UNUSED_SLOT(GetCurrentPropertyValue);
    UNUSED_SLOT(GetCurrentPropertyValueEx);
    UNUSED_SLOT(GetCachedPropertyValue);
    UNUSED_SLOT(GetCachedPropertyValueEx);
    UNUSED_SLOT(GetCurrentPatternAs);
    UNUSED_SLOT(GetCachedPatternAs);
    UNUSED_SLOT(GetCurrentPattern);
    UNUSED_SLOT(GetCachedPattern);
    UNUSED_SLOT(GetCachedParent);
    UNUSED_SLOT(GetCachedChildren);
    UNUSED_SLOT(get_CurrentProcessId);
    virtual HRESULT STDMETHODCALLTYPE get_CurrentControlType(int* type) = 0;
    UNUSED_SLOT(get_CurrentLocalizedControlType);
    virtual HRESULT STDMETHODCALLTYPE get_CurrentName(BSTR* name) = 0;
};

struct Automation : IUnknown {
    UNUSED_SLOT(CompareElements);
    UNUSED_SLOT(CompareRuntimeIds);
    UNUSED_SLOT(GetRootElement);
    virtual HRESULT STDMETHODCALLTYPE ElementFromHandle(HWND window, Element** element) = 0;
    UNUSED_SLOT(ElementFromPoint);
    UNUSED_SLOT(GetFocusedElement);
    UNUSED_SLOT(GetRootElementBuildCache);
    UNUSED_SLOT(ElementFromHandleBuildCache);
    UNUSED_SLOT(ElementFromPointBuildCache);
    UNUSED_SLOT(GetFocusedElementBuildCache);
    UNUSED_SLOT(CreateTreeWalker);
    UNUSED_SLOT(get_ControlViewWalker);
    UNUSED_SLOT(get_ContentViewWalker);
    UNUSED_SLOT(get_RawViewWalker);
    UNUSED_SLOT(get_RawViewCondition);
    UNUSED_SLOT(get_ControlViewCondition);
    UNUSED_SLOT(get_ContentViewCondition);
    UNUSED_SLOT(CreateCacheRequest);
    virtual HRESULT STDMETHODCALLTYPE CreateTrueCondition(Condition** condition) = 0;
};

#undef UNUSED_SLOT

}  // namespace uia

namespace {

using uia::Automation;
using uia::Condition;
using uia::Element;
using uia::ElementArray;
using uia::kClsidUiAutomation;
using uia::kIidUiAutomation;
using uia::kTreeScopeDescendants;

// Releases a COM object when it goes out of scope.
template <typename T>
struct Held {
    T* p = nullptr;
    Held() = default;
    Held(const Held&) = delete;
    Held& operator=(const Held&) = delete;
    ~Held() {
        if (p) p->Release();
    }
};

// The control types a window of this program offers, by the names UI Automation documents.
const char* controlTypeName(int type) {
    switch (type) {
        case 50000:
            return "Button";
        case 50004:
            return "Edit";
        case 50020:
            return "Text";
        case 50025:
            return "Custom";
        case 50026:
            return "Group";
        case 50032:
            return "Window";
        case 50033:
            return "Pane";
        default:
            return nullptr;
    }
}

std::string utf8(const wchar_t* text, int length) {
    if (length <= 0) return {};
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, length, nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, length, out.data(), size, nullptr, nullptr);
    return out;
}

bool printElement(Element& element) {
    int type = 0;
    BSTR name = nullptr;
    if (FAILED(element.get_CurrentControlType(&type)) || FAILED(element.get_CurrentName(&name)))
        return false;
    const std::string text = name ? utf8(name, static_cast<int>(SysStringLen(name))) : "";
    SysFreeString(name);
    const char* known = controlTypeName(type);
    if (known)
        std::printf("%s\t%s\n", known, text.c_str());
    else
        std::printf("ControlType%d\t%s\n", type, text.c_str());
    return true;
}

int readTree(const wchar_t* title) {
    Held<Automation> automation;
    const HRESULT made =
        CoCreateInstance(kClsidUiAutomation, nullptr, CLSCTX_INPROC_SERVER, kIidUiAutomation,
                         reinterpret_cast<void**>(&automation.p));
    if (FAILED(made) || !automation.p) {
        std::fprintf(stderr, "no UI Automation client here: CoCreateInstance gave 0x%08lx\n",
                     static_cast<unsigned long>(made));
        return 2;
    }
    const HWND window = FindWindowW(nullptr, title);
    if (!window) {
        std::fprintf(stderr, "no window with that title\n");
        return 3;
    }
    Held<Element> root;
    if (FAILED(automation.p->ElementFromHandle(window, &root.p)) || !root.p) {
        std::fprintf(stderr, "ElementFromHandle failed\n");
        return 1;
    }
    Held<Condition> all;
    Held<ElementArray> found;
    if (FAILED(automation.p->CreateTrueCondition(&all.p)) ||
        FAILED(root.p->FindAll(kTreeScopeDescendants, all.p, &found.p)) || !found.p) {
        std::fprintf(stderr, "FindAll failed\n");
        return 1;
    }
    int length = 0;
    if (FAILED(found.p->get_Length(&length)) || !printElement(*root.p)) return 1;
    for (int i = 0; i < length; ++i) {
        Held<Element> element;
        if (FAILED(found.p->GetElement(i, &element.p)) || !element.p || !printElement(*element.p)) {
            std::fprintf(stderr, "element %d could not be read\n", i);
            return 1;
        }
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (FAILED(CoInitializeEx(nullptr, COINIT_MULTITHREADED))) return 1;
    const std::string given = argc > 1 ? argv[1] : "Form1";
    const std::wstring title(given.begin(), given.end());  // titles this test asks for are ASCII
    const int status = readTree(title.c_str());
    std::fflush(stdout);
    CoUninitialize();
    return status;
}
