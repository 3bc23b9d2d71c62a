// The native peer of `zelvo calc` in calc_process_bench: a small program on GMP that
// reads the same lines ("78.38TRL*9863227TRL/3107192TRL+...=") and does the same
// arithmetic: strictly left to right, exact sums, differences and products, quotients
// truncated after 17 fraction digits. Values are integers scaled by 10^17; letters are
// passed over. It prints one value a line, with 17 fraction digits.
#include <gmp.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

constexpr int kScale = 17;

class Calculator {
 public:
  Calculator() {
    mpz_inits(acc_, term_, scale_, text_value_, nullptr);
    mpz_ui_pow_ui(scale_, 10, kScale);
  }
  ~Calculator() { mpz_clears(acc_, term_, scale_, text_value_, nullptr); }
  Calculator(const Calculator&) = delete;
  Calculator& operator=(const Calculator&) = delete;

  // Evaluates one line and appends its value to out.
  void line(const char* p, std::string& out) {
    mpz_set_ui(acc_, 0);
    char pending = 0;
    while (*p != '\0' && *p != '\n') {
      if ((*p >= '0' && *p <= '9') || *p == '.') {
        p = read_number(p);
        combine(pending);
      } else {
        if (std::strchr("+-*/=", *p) != nullptr) pending = *p;
        ++p;
      }
    }
    write(out);
  }

 private:
  // term_ = the number at p scaled by 10^17; returns the end of the number.
  const char* read_number(const char* p) {
    char digits[128];
    std::size_t n = 0;
    int fraction = -1;
    for (; (*p >= '0' && *p <= '9') || *p == '.'; ++p) {
      if (*p == '.') fraction = 0;
      else if (n + 1 < sizeof digits) {
        digits[n++] = *p;
        if (fraction >= 0) ++fraction;
      }
    }
    digits[n] = '\0';
    mpz_set_str(term_, digits, 10);
    const int shift = kScale - (fraction < 0 ? 0 : fraction);
    mpz_ui_pow_ui(text_value_, 10, static_cast<unsigned long>(shift));
    mpz_mul(term_, term_, text_value_);
    return p;
  }

  void combine(char op) {
    switch (op) {
      case '+': mpz_add(acc_, acc_, term_); break;
      case '-': mpz_sub(acc_, acc_, term_); break;
      case '*':
        mpz_mul(acc_, acc_, term_);
        mpz_tdiv_q(acc_, acc_, scale_);
        break;
      case '/':
        mpz_mul(acc_, acc_, scale_);
        mpz_tdiv_q(acc_, acc_, term_);
        break;
      default: mpz_set(acc_, term_);
    }
  }

  void write(std::string& out) {
    char buffer[512];
    mpz_get_str(buffer, 10, acc_);
    std::string digits(buffer);
    if (digits.size() <= kScale) digits.insert(0, kScale + 1 - digits.size(), '0');
    digits.insert(digits.size() - kScale, 1, '.');
    out += digits;
    out += '\n';
  }

  mpz_t acc_, term_, scale_, text_value_;
};

}  // namespace

int main() {
  Calculator calculator;
  std::string out;
  char line[8192];
  while (std::fgets(line, sizeof line, stdin) != nullptr) {
    calculator.line(line, out);
    if (out.size() > 1 << 16) {
      std::fwrite(out.data(), 1, out.size(), stdout);
      out.clear();
    }
  }
  std::fwrite(out.data(), 1, out.size(), stdout);
  return std::ferror(stdout) ? 1 : 0;
}
