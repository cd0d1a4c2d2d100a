// Large values destroyed on a background thread. Freeing a big board or slip means dropping
// hundreds of thousands of string references scattered over memory; the user would wait for
// it on every clear. Instead the value is handed to one long-lived background thread, which
// destroys it while the window goes on. Only plain values belong here: their destruction must
// touch nothing but their own memory and implicitly shared data (QString's reference counts
// are atomic, so dropping a copy on another thread is safe). Never hand over a QObject, a
// widget, a pixmap or anything that refers to the caller's state.
//
// The thread runs only while a QCoreApplication exists: it is started on the first hand-over
// and stopped, after destroying everything it was given, when the application object goes (so
// it has finished before main returns). Without an application object the value is destroyed
// at once, on the caller's thread.
#pragma once

#include <memory>
#include <type_traits>
#include <utility>

namespace background_release {

struct Parcel {
  virtual ~Parcel() = default;
};

template <class T>
struct ParcelOf final : Parcel {
  explicit ParcelOf(T&& v) : value(std::move(v)) {}
  T value;
};

void hand(std::unique_ptr<Parcel> parcel);

}  // namespace background_release

// Takes the value (moved in: never a copy) and destroys it in the background.
template <class T>
requires(!std::is_lvalue_reference_v<T>) void releaseInBackground(T&& value) {
  background_release::hand(std::make_unique<background_release::ParcelOf<std::decay_t<T>>>(
      std::decay_t<T>(std::forward<T>(value))));
}

// Returns once everything handed over so far has been destroyed.
void drainBackgroundRelease();
