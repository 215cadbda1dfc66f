#pragma once

// The one place where app/ wires the other subsystems' implementations, one
// small interface at a time: Services::Get<MemoBox>() is the memo box that is
// set, or until one is set a default that does nothing, so a core without the
// subsystem still runs. The services are not owned; setting nullptr puts the
// default back.
namespace Services {

namespace Detail {
// Remembers how to put one interface's default back, for Reset().
void Track(void (*clear)());

template <typename T> struct Slot
{
    static inline T* current = nullptr;
    static T& Fallback()
    {
        static T fallback;
        return fallback;
    }
};
} // namespace Detail

template <typename T> T& Get()
{
    T* const current = Detail::Slot<T>::current;
    return current ? *current : Detail::Slot<T>::Fallback();
}

template <typename T> void Set(T* service)
{
    static const bool tracked = (Detail::Track([] { Detail::Slot<T>::current = nullptr; }), true);
    (void)tracked;
    Detail::Slot<T>::current = service;
}

// The base of an implementation that gives the interfaces T, which Install
// and Withdraw then set and clear together.
template <typename... T> struct Provides : T...
{
    using Provided = Provides;
};

namespace Detail {
template <typename Impl, typename... T> void SetEach([[maybe_unused]] Impl* impl, Provides<T...>*)
{
    (Set<T>(impl), ...);
}
template <typename Impl, typename... T> void ClearEach([[maybe_unused]] Impl* impl, Provides<T...>*)
{
    ((Slot<T>::current == static_cast<T*>(impl) ? Set<T>(nullptr) : void()), ...);
}
} // namespace Detail

// Sets impl for every interface it provides.
template <typename Impl> void Install(Impl* impl)
{
    Detail::SetEach(impl, static_cast<typename Impl::Provided*>(nullptr));
}
// Puts the default back for each interface impl provides that is still impl.
template <typename Impl> void Withdraw(Impl* impl)
{
    Detail::ClearEach(impl, static_cast<typename Impl::Provided*>(nullptr));
}

// Puts every default back.
void Reset();

} // namespace Services
