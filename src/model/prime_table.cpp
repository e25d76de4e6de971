// Builds the prime table at compile time so that no list of numbers has to be trusted by eye.
#include "model/prime_table.hpp"

namespace kintrel::model {
namespace {

constexpr std::array<std::uint32_t, prime_count> first_primes() {
    std::array<std::uint32_t, prime_count> primes{};
    int found = 0;
    for (std::uint32_t candidate = 2; found < prime_count; ++candidate) {
        bool prime = true;
        for (int i = 0; i < found && primes[i] * primes[i] <= candidate; ++i) {
            if (candidate % primes[i] == 0) {
                prime = false;
                break;
            }
        }
        if (prime)
            primes[found++] = candidate;
    }
    return primes;
}

} // namespace

constexpr std::array<std::uint32_t, prime_count> computed_primes = first_primes();
static_assert(computed_primes[0] == 2 && computed_primes[96] == 509);
static_assert(computed_primes[308] == 2039 && computed_primes[999] == 7919);

const std::array<std::uint32_t, prime_count> prime_table = computed_primes;

} // namespace kintrel::model
