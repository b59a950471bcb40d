// One visitor made of several lambdas, for std::visit over the variants both modules answer with.
#pragma once

namespace velmo {

template <class... Handlers>
struct Overloaded : Handlers... {
    using Handlers::operator()...;
};
template <class... Handlers>
Overloaded(Handlers...) -> Overloaded<Handlers...>;

}  // namespace velmo
