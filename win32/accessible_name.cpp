/*
 * Replaces the accessible name of a control by subclassing its window. setAccessibleName installs
 * the subclass and records the name in a map keyed by window handle. When a client asks for the
 * control's accessible object, nameProcedure creates the system's object, wraps it in a
 * NamedAccessible and returns the wrapper. The wrapper answers the control's own name and forwards
 * the other accessibility calls to the system's object. The map entry and the subclass go when the
 * window is destroyed.
 */
#include "win32/accessible_name.hpp"

#include "win32/win32_text.hpp"

#include <commctrl.h>
#include <initguid.h> // IID_IAccessible, defined here
#include <oleacc.h>

#include <map>
#include <string>

namespace oddsconv::win32 {

namespace {

// Identifies the subclass together with nameProcedure. Installing and removing must use the same
// pair.
constexpr UINT_PTR kNameSubclass = 2;

// CHILDID_SELF means the control itself; other child values, such as a list's items, keep the
// system's names.
bool isSelf(const VARIANT& child) {
    return child.vt == VT_I4 && child.lVal == CHILDID_SELF;
}

// The system's accessible object of a control with another name; everything
// else is the system's.
class NamedAccessible final : public IAccessible {
public:
    // Takes over the caller's reference to inner without an AddRef; the destructor gives it back.
    // The name is copied, so a wrapper that a client still holds outlives the map entry.
    NamedAccessible(IAccessible* inner, const std::wstring& name) : inner_(inner), name_(name) {}
    // A copy would release the same inner object a second time.
    NamedAccessible(const NamedAccessible&) = delete;
    NamedAccessible& operator=(const NamedAccessible&) = delete;

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** out) override {
        if (!out)
            return E_POINTER;
        // IUnknown, IDispatch and IAccessible are answered with this wrapper rather than the inner
        // object, which would report the system's name.
        if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IDispatch) ||
            IsEqualIID(riid, IID_IAccessible)) {
            *out = static_cast<IAccessible*>(this);
            AddRef();
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override {
        return static_cast<ULONG>(InterlockedIncrement(&references_));
    }
    ULONG STDMETHODCALLTYPE Release() override {
        // The count is kept in a local because the members are gone after delete this.
        const LONG left = InterlockedDecrement(&references_);
        if (left == 0)
            delete this;
        return static_cast<ULONG>(left);
    }

    // IDispatch
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
        return inner_->GetTypeInfoCount(count);
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override {
        return inner_->GetTypeInfo(index, locale, info);
    }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID riid, LPOLESTR* names, UINT count, LCID locale,
                                            DISPID* ids) override {
        return inner_->GetIDsOfNames(riid, names, count, locale, ids);
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID riid, LCID locale, WORD flags,
                                     DISPPARAMS* params, VARIANT* result, EXCEPINFO* exception,
                                     UINT* argument) override {
        return inner_->Invoke(id, riid, locale, flags, params, result, exception, argument);
    }

    // IAccessible: the name of the control itself is ours.
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
        if (!isSelf(child))
            return inner_->get_accName(child, name);
        if (!name)
            return E_POINTER;
        *name = SysAllocStringLen(name_.data(), static_cast<UINT>(name_.size()));
        // The caller owns the string and frees it. A null result from the allocation means that
        // memory ran out.
        return *name ? S_OK : E_OUTOFMEMORY;
    }
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override {
        return inner_->get_accParent(parent);
    }
    HRESULT STDMETHODCALLTYPE get_accChildCount(long* count) override {
        return inner_->get_accChildCount(count);
    }
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** object) override {
        return inner_->get_accChild(child, object);
    }
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override {
        return inner_->get_accValue(child, value);
    }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* text) override {
        return inner_->get_accDescription(child, text);
    }
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
        return inner_->get_accRole(child, role);
    }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
        return inner_->get_accState(child, state);
    }
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override {
        return inner_->get_accHelp(child, help);
    }
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, long* topic) override {
        return inner_->get_accHelpTopic(file, child, topic);
    }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* keys) override {
        return inner_->get_accKeyboardShortcut(child, keys);
    }
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* child) override {
        return inner_->get_accFocus(child);
    }
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* children) override {
        return inner_->get_accSelection(children);
    }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override {
        return inner_->get_accDefaultAction(child, action);
    }
    HRESULT STDMETHODCALLTYPE accSelect(long how, VARIANT child) override {
        return inner_->accSelect(how, child);
    }
    HRESULT STDMETHODCALLTYPE accLocation(long* left, long* top, long* width, long* height,
                                          VARIANT child) override {
        return inner_->accLocation(left, top, width, height, child);
    }
    HRESULT STDMETHODCALLTYPE accNavigate(long direction, VARIANT start, VARIANT* end) override {
        return inner_->accNavigate(direction, start, end);
    }
    HRESULT STDMETHODCALLTYPE accHitTest(long x, long y, VARIANT* child) override {
        return inner_->accHitTest(x, y, child);
    }
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
        return inner_->accDoDefaultAction(child);
    }
    // Goes to the system's object and leaves name_ alone, so get_accName keeps its answer for the
    // control.
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT child, BSTR name) override {
        return inner_->put_accName(child, name);
    }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override {
        return inner_->put_accValue(child, value);
    }

private:
    // Private, so that the object lives on the heap and ends through Release.
    ~NamedAccessible() { inner_->Release(); }

    // Starts at one, the creator's reference, which nameProcedure releases after handing the
    // object over.
    LONG references_ = 1;
    IAccessible* inner_;
    std::wstring name_;
};

// The names by control; the windows live on the one thread of the windows.
std::map<HWND, std::wstring>& names() {
    // Used without a lock, which holds only while names are set and messages handled on that one
    // thread.
    static std::map<HWND, std::wstring> named;
    return named;
}

LRESULT CALLBACK nameProcedure(HWND control, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                               DWORD_PTR) {
    // Looked up with find, since operator[] would add an empty name for a control that has no
    // entry.
    const auto name = names().find(control);
    if (name == names().end())
        return DefSubclassProc(control, message, wParam, lParam);
    // The object id is a negative 32-bit number and may arrive without sign extension in a 64-bit
    // lParam. The cast makes 0xFFFFFFFC equal to OBJID_CLIENT (-4) either way. Requests for other
    // parts of the window get the default answer.
    if (message == WM_GETOBJECT && static_cast<LONG>(lParam) == OBJID_CLIENT) {
        IAccessible* inner = nullptr;
        // If the system's object cannot be made, the message falls through to the default handling
        // and the control keeps its own name.
        if (SUCCEEDED(CreateStdAccessibleObject(control, OBJID_CLIENT, IID_IAccessible,
                                                reinterpret_cast<void**>(&inner)))) {
            auto* named = new NamedAccessible(inner, name->second);
            const LRESULT result = LresultFromObject(IID_IAccessible, wParam, named);
            // LresultFromObject takes the references it needs, so the creator's is dropped here.
            // If it failed, this release deletes the wrapper and with it the inner object.
            named->Release();
            // Success is a positive value; with zero or an error code the default answer below is
            // used instead.
            if (result > 0)
                return result;
        }
    } else if (message == WM_NCDESTROY) {
        // This is the last message of the window. The entry must go because Windows may give the
        // same handle value to a later window, which would otherwise find an old name. The message
        // is still passed on below.
        RemoveWindowSubclass(control, nameProcedure, kNameSubclass);
        names().erase(name);
    }
    return DefSubclassProc(control, message, wParam, lParam);
}

} // namespace

// A null control is ignored. A second call for the same control adds no second subclass and just
// replaces the name. The name is stored only once the subclass is in place, since WM_NCDESTROY in
// nameProcedure is what removes the entry.
void setAccessibleName(HWND control, TextView name) {
    if (control && SetWindowSubclass(control, nameProcedure, kNameSubclass, 0))
        names()[control] = wide(name);
}

} // namespace oddsconv::win32
