#pragma once

#include <windows.h>
#include <objbase.h>

#include <atomic>
#include <functional>
#include <string>
#include <utility>

namespace orvane {

// One reference to a COM object, released when it goes.
template <class T>
class ComRef {
 public:
  ComRef() = default;
  ComRef(const ComRef&) = delete;
  ComRef& operator=(const ComRef&) = delete;
  ComRef(ComRef&& other) noexcept : p_(std::exchange(other.p_, nullptr)) {}
  ComRef& operator=(ComRef&& other) noexcept {
    reset();
    p_ = std::exchange(other.p_, nullptr);
    return *this;
  }
  ~ComRef() { reset(); }

  // Keeps its own reference to p.
  static ComRef share(T* p) {
    ComRef ref;
    ref.p_ = p;
    if (p != nullptr) p->AddRef();
    return ref;
  }
  void reset() {
    if (p_ != nullptr) std::exchange(p_, nullptr)->Release();
  }
  T** put() {
    reset();
    return &p_;
  }
  T* get() const { return p_; }
  T* operator->() const { return p_; }
  explicit operator bool() const { return p_ != nullptr; }

 private:
  T* p_ = nullptr;
};

// A COM callback object around a function: one interface with one Invoke method.
template <class Interface, class... Args>
class ComHandler final : public Interface {
 public:
  ComHandler(const IID& iid, std::function<HRESULT(Args...)> invoke) : iid_(iid), invoke_(std::move(invoke)) {}

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** out) override {
    if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, iid_)) {
      *out = static_cast<Interface*>(this);
      AddRef();
      return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++refs_; }
  ULONG STDMETHODCALLTYPE Release() override {
    const ULONG left = --refs_;
    if (left == 0) delete this;
    return left;
  }
  HRESULT STDMETHODCALLTYPE Invoke(Args... args) override { return invoke_(args...); }

 private:
  ~ComHandler() = default;
  const IID& iid_;
  std::function<HRESULT(Args...)> invoke_;
  std::atomic<ULONG> refs_{1};
};

// A new handler owned by the returned reference; whoever it is given to keeps their own.
template <class Interface, class... Args, class Invoke>
ComRef<Interface> make_handler(const IID& iid, Invoke invoke) {
  ComRef<Interface> ref;
  *ref.put() = new ComHandler<Interface, Args...>(iid, std::function<HRESULT(Args...)>(std::move(invoke)));
  return ref;
}

// A string the runtime handed out (CoTaskMemAlloc), as UTF-8; empty when absent.
std::string take_com_text(LPWSTR text);

}  // namespace orvane
