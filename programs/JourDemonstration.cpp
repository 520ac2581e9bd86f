/*
 * Parses a day from text and runs the calendar on a chosen day through one clock kept in a static,
 * to which the calendar is given a bare pointer.
 */
#include "programs/JourDemonstration.h"

#include <cmath>
#include <memory>

#include "domain/reference/KorParametresBase.h"

namespace korvale {

THorlogeJourFixe::THorlogeJourFixe(TDateTime jour) : jour_(std::floor(jour)) {}

TDateTime THorlogeJourFixe::Maintenant() const {
  const TDateTime systeme = HorlogeMuraleSysteme().Maintenant();
  // With `jour_` 45000 and a system time of 46010.75 the answer is 45000.75; past midnight the
  // date stays and the time starts again from 0.
  return jour_ + (systeme - std::floor(systeme));
}

std::optional<TDateTime> LireJourDemonstration(const std::string& texte) {
  int32_t parties[3] = {0, 0, 0};
  size_t chiffres[3] = {0, 0, 0};
  size_t n = 0;
  for (const char c : texte) {
    if (c == '/') {
      if (++n > 2) return std::nullopt;
    } else if (c >= '0' && c <= '9') {
      if (++chiffres[n] > 4) return std::nullopt;
      parties[n] = parties[n] * 10 + (c - '0');
    } else {
      return std::nullopt;
    }
  }
  if (n != 2 || chiffres[0] < 1 || chiffres[0] > 2 || chiffres[1] < 1 || chiffres[1] > 2 || chiffres[2] != 4)
    return std::nullopt;
  TDateTime date = 0;
  if (!EssayerEncoderDate(parties[2], parties[1], parties[0], date)) return std::nullopt;
  return date;
}

namespace {
std::unique_ptr<THorlogeJourFixe>& HorlogeInstallee() {
  static std::unique_ptr<THorlogeJourFixe> horloge;
  return horloge;
}
}  // namespace

TDateTime FixerJourDemonstration(TDateTime jour) {
  const TDateTime avant = JourDemonstration();
  auto nouvelle = jour > 0 ? std::make_unique<THorlogeJourFixe>(jour) : nullptr;
  // The calendar gets the new clock before the assignment below destroys the old one; the other
  // order would leave it pointing at a freed clock.
  DefinirHorlogeCalendrier(nouvelle.get());
  HorlogeInstallee() = std::move(nouvelle);
  return avant;
}

TDateTime JourDemonstration() { return HorlogeInstallee() ? HorlogeInstallee()->Jour() : 0; }

}  // namespace korvale
