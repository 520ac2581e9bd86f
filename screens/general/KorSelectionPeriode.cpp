/*
 * Translates between the positions of a period combo and a small selection state, in both
 * directions and for four display modes. The item list is rebuilt from the context at each
 * conversion, so the arithmetic in `DonnerItemAffiche` and `ChoisirItemPeriode` has to follow the
 * order in which `DonnerItemsPeriode` pushes its texts. `Memoire` links the modes: each division's
 * last period is kept there as a mode-0 item, whatever list it was picked from, and read back as a
 * period number by `DonnerPeriodeMemorisee`. A change of division goes through `ChangerDecoupage`,
 * which may set the kind aside and put it back later.
 */
#include "screens/general/KorSelectionPeriode.h"

#include <algorithm>

namespace korvale {

namespace {

// Numbers outside 1 to 6, including the 0 that means no period, come back as
// `DecoupageIndetermine`, so callers need no range check of their own.
uint8_t DecoupageDePeriode(uint32_t p) {
  if (p >= 1 && p <= 3) return DecoupageTrimestre;
  if (p == 4 || p == 5) return DecoupageSemestre;
  if (p == 6) return DecoupageContinu;
  return DecoupageIndetermine;
}

// The rank counts from 0 within the division: period 5 is a semester of rank 1. It serves both as
// the index into `Trimestres` or `Semestres` and as the offset of the period in a combo.
int32_t RangDePeriode(uint32_t p) {
  switch (DecoupageDePeriode(p)) {
    case DecoupageTrimestre: return static_cast<int32_t>(p) - 1;
    case DecoupageSemestre: return static_cast<int32_t>(p) - 4;
    default: return 0;
  }
}

const char* const Trimestres[] = {"KorConstTrimestre1", "KorConstTrimestre2", "KorConstTrimestre3"};
const char* const Semestres[] = {"KorConstSemestre1", "KorConstSemestre2"};

void AjouterPeriodesDuDecoupage(std::vector<std::string>& t, uint8_t decoupage) {
  if (decoupage == DecoupageTrimestre) t.insert(t.end(), std::begin(Trimestres), std::end(Trimestres));
  else if (decoupage == DecoupageSemestre) t.insert(t.end(), std::begin(Semestres), std::end(Semestres));
  else t.push_back("EcnPeriodeAnneeContinue");
}

int32_t NombreProposes(const TContexteSelecteurPeriode& c) {
  return int32_t(c.ProposeTrimestre) + int32_t(c.ProposeSemestre) + int32_t(c.ProposeContinu);
}

// The item of custom period `numero`; -1 when it no longer exists.
int32_t ItemPersonnalise(const TContexteSelecteurPeriode& c, const TItemsPeriode& items, uint32_t numero) {
  // The search goes by record number, because the position of a custom period moves when the list
  // changes. The -1 tells `DonnerItemAffiche` to fall back on a remembered period.
  for (size_t i = 0; i < c.Personnalisees.size(); ++i)
    if (c.Personnalisees[i].first == numero) return items.Personnalisees + static_cast<int32_t>(i);
  return -1;
}

// Mode 3, kind 2: the item of notation period `p`.
int32_t ItemMode3(const TContexteSelecteurPeriode& c, const TEtatSelectionPeriode& s, uint32_t p) {
  const uint8_t d = DecoupageDePeriode(p);
  const bool propose = (d == DecoupageTrimestre && c.ProposeTrimestre) || (d == DecoupageSemestre && c.ProposeSemestre) ||
                       (d == DecoupageContinu && c.ProposeContinu);
  // A period of a division not proposed shows the remembered period of the first proposed one.
  if (!propose) {
    p = c.ProposeTrimestre  ? static_cast<uint32_t>(std::clamp(s.Memoire[1] - 1, 1, 3))
        : c.ProposeSemestre ? static_cast<uint32_t>(std::clamp(s.Memoire[2] + 2, 4, 5))
                            : 6;
  }
  const uint8_t dp = DecoupageDePeriode(p);
  // When the continuous year is the only division proposed, the list has no separate whole-year
  // row, so it stands right after the "all" item.
  if (c.ProposeContinu && dp == DecoupageContinu && NombreProposes(c) <= 1) return 1;
  // Items 0 and 1 are "all" and the whole year. Each proposed division then adds the period's rank
  // if it holds the period, its full size if it comes before it, and nothing if it comes after.
  // With all three proposed, period 5 gives 2 + 3 + 1 = 6 and period 6 gives 2 + 3 + 2 = 7.
  int32_t item = 2;
  if (c.ProposeTrimestre) item += dp == DecoupageTrimestre ? RangDePeriode(p) : 3;
  if (c.ProposeSemestre) item += dp == DecoupageSemestre ? RangDePeriode(p) : (dp == DecoupageTrimestre ? 0 : 2);
  return item;
}

}  // namespace

// The clamp keeps the result inside the division even when the stored item names no period of it:
// a `Memoire[1]` of 1, the whole-year row, gives trimester 1. A stored 3 gives trimester 2, or
// semester period 5.
uint32_t DonnerPeriodeMemorisee(const TEtatSelectionPeriode& s, uint8_t decoupage) {
  switch (decoupage) {
    case DecoupageTrimestre: return static_cast<uint32_t>(std::clamp(s.Memoire[1] - 1, 1, 3));
    case DecoupageSemestre: return static_cast<uint32_t>(std::clamp(s.Memoire[2] + 2, 4, 5));
    case DecoupageContinu: return 6;
    default: return 0;
  }
}

TItemsPeriode DonnerItemsPeriode(const TContexteSelecteurPeriode& c) {
  TItemsPeriode r;
  std::vector<std::string>& t = r.Textes;
  switch (c.Mode) {
    case 0:
      t.push_back("EcnPeriodeTousLesDevoirs");
      // A continuous division gets no whole-year row, which makes item 1 the continuous year
      // itself; `ChoisirItemPeriode` tests for this case.
      if (c.Decoupage == DecoupageTrimestre) t.push_back("EcnPeriodeAnnee3Trim");
      else if (c.Decoupage == DecoupageSemestre) t.push_back("EcnPeriodeAnnee2Semestres");
      AjouterPeriodesDuDecoupage(t, c.Decoupage);
      r.AuChoix = static_cast<int32_t>(t.size());
      t.push_back("EcnPeriodeAuChoix");
      break;
    case 1:
      AjouterPeriodesDuDecoupage(t, c.Decoupage);
      break;
    case 3: {
      const int32_t n = NombreProposes(c);
      t.push_back(c.Onglet == 3 ? "EcnPeriodeTousLesDevoirs" : "EcnPeriodeTousLesServices");
      if (n > 1) t.push_back("EcnPeriodeAnneeComplete");
      if (c.ProposeTrimestre) {
        if (n == 1) t.push_back("EcnPeriodeAnnee3Trimestres");
        AjouterPeriodesDuDecoupage(t, DecoupageTrimestre);
      }
      if (c.ProposeSemestre) {
        if (n == 1) t.push_back("EcnPeriodeAnnee2Semestres");
        AjouterPeriodesDuDecoupage(t, DecoupageSemestre);
      }
      if (c.ProposeContinu) t.push_back("EcnPeriodeAnneeContinue");
      if (c.Onglet == 3) {
        r.AuChoix = static_cast<int32_t>(t.size());
        t.push_back("EcnPeriodeAuChoix");
      }
      break;
    }
    case 5:
      t.push_back("EcnPeriodeAnneeComplete");
      if (c.ClassesTrimestre) AjouterPeriodesDuDecoupage(t, DecoupageTrimestre);
      if (c.ClassesSemestre) AjouterPeriodesDuDecoupage(t, DecoupageSemestre);
      if (c.ClassesContinu) t.push_back("EcnPeriodeAnneeContinue");
      r.Personnalisees = static_cast<int32_t>(t.size());
      return r;   // no custom period in this mode
    default: break;
  }
  // Taken before the custom names are appended, so that an item minus `Personnalisees` is an index
  // into `c.Personnalisees`. Fixed rows must therefore all be pushed above this point.
  r.Personnalisees = static_cast<int32_t>(t.size());
  for (const auto& [numero, nom] : c.Personnalisees) t.push_back("* " + nom);
  return r;
}

int32_t DonnerItemAffiche(const TContexteSelecteurPeriode& c, TEtatSelectionPeriode& s) {
  const TItemsPeriode items = DonnerItemsPeriode(c);
  const uint8_t d = c.Decoupage;
  const int32_t continu = d == DecoupageContinu ? 1 : 0;
  // Kind 2 on the remembered period of the form's division.
  auto periodeMemorisee = [&] {
    s.Genre = 2;
    s.Numero = DonnerPeriodeMemorisee(s, d);
  };
  auto itemMode1 = [&] {
    const int32_t m = s.Memoire[d] + continu;
    return m < 2 ? 0 : (continu ? m - 1 : m - 2);
  };
  switch (c.Mode) {
    case 0:
      switch (s.Genre) {
        case 0: return 0;
        case 1: return 1;
        case 3: return items.AuChoix;
        case 4:
          // A custom period that no longer exists turns the selection itself into kind 2 on the
          // remembered period, so the state and the combo do not disagree afterwards.
          if (const int32_t i = ItemPersonnalise(c, items, s.Numero); i >= 0) return i;
          periodeMemorisee();
          return s.Memoire[d];
        default: return s.Memoire[d];
      }
    case 1:
      if (s.Genre == 4)
        if (const int32_t i = ItemPersonnalise(c, items, s.Numero); i >= 0) return i;
      if (s.Genre != 2) periodeMemorisee();
      return itemMode1();
    case 3:
      switch (s.Genre) {
        case 0: return 0;
        case 1: return 1;
        case 3:
          if (c.Onglet == 3) return items.AuChoix;
          periodeMemorisee();
          return s.Memoire[d] + continu;
        case 4:
          if (const int32_t i = ItemPersonnalise(c, items, s.Numero); i >= 0) return i;
          periodeMemorisee();
          return ItemMode3(c, s, s.Numero);
        default: return ItemMode3(c, s, s.Numero);
      }
    case 5: {
      // This mode goes by the number alone and rewrites the kind from the item found. Divisions
      // that no class has are subtracted: with semesters but no trimesters, period 5 is item 5 - 3
      // = 2.
      const uint32_t t = s.Numero;
      int32_t item = 0;
      if (t == 6) item = 6 - 3 * int32_t(!c.ClassesTrimestre) - 2 * int32_t(!c.ClassesSemestre);
      else if (t == 4 || t == 5) item = static_cast<int32_t>(t) - 3 * int32_t(!c.ClassesTrimestre);
      else if (t >= 1 && t <= 3) item = static_cast<int32_t>(t);
      s.Genre = item == 0 ? 1 : 2;
      return item;
    }
    default: return 0;
  }
}

void ChoisirItemPeriode(const TContexteSelecteurPeriode& c, int32_t item, bool miseAJour, TEtatSelectionPeriode& s) {
  const TItemsPeriode items = DonnerItemsPeriode(c);
  // The former kind is saved before anything is overwritten, because item 1 of a continuous year
  // is read differently depending on it.
  const uint8_t d = c.Decoupage, avant = s.Genre;
  s.Numero = 0;
  // A pick made with `miseAJour` false ends the exception. With true the flag stays, and
  // `ChangerDecoupage` can still restore `GenreAvantDerogation`.
  if (!miseAJour) s.Derogation = false;
  if (c.Mode != 5 && item >= items.Personnalisees) {
    const size_t i = static_cast<size_t>(item - items.Personnalisees);
    // An item past the last custom period leaves the kind as it was, with the number already reset
    // to 0.
    if (i < c.Personnalisees.size()) {
      s.Genre = 4;
      s.Numero = c.Personnalisees[i].first;
    }
    return;
  }
  switch (c.Mode) {
    case 0:
      if (item == 0) {
        s.Genre = 0;
      } else if (item == items.AuChoix) {
        s.Genre = 3;
      } else if (item == 1 && d != DecoupageContinu) {
        s.Genre = 1;
      } else if (item == 1) {
        // The single year row stands for both the whole year and period 6. Coming from kind 1, 3
        // or 4 it is taken as the whole year, otherwise as the notation period; the number is 6
        // either way.
        s.Numero = 6;
        if (avant == 1 || avant == 3 || avant == 4) {
          s.Genre = 1;
        } else {
          s.Genre = 2;
          s.Memoire[DecoupageContinu] = 1;
        }
      } else {
        s.Genre = 2;
        s.Memoire[d] = item;
        s.Numero = d == DecoupageTrimestre ? static_cast<uint32_t>(item - 1)
                   : d == DecoupageSemestre ? static_cast<uint32_t>(item + 2)
                                            : 6;
      }
      break;
    case 1:
      s.Genre = 2;
      // This list starts directly with the periods, so 2 is added to get the mode-0 item: item 1
      // is stored as 3 and means trimester 2, or period 5 among semesters.
      s.Memoire[d] = d == DecoupageContinu ? 1 : item + 2;
      s.Numero = d == DecoupageTrimestre ? static_cast<uint32_t>(item + 1)
                 : d == DecoupageSemestre ? static_cast<uint32_t>(item + 4)
                                          : 6;
      break;
    case 3: {
      const bool seulContinu = c.ProposeContinu && NombreProposes(c) == 1;
      if (item == 0) {
        s.Genre = 0;
        break;
      }
      if (item == items.AuChoix) {
        s.Genre = 3;
        break;
      }
      if (item == 1 && !(seulContinu && (avant == 0 || avant == 2))) {
        s.Genre = 1;
        if (d == DecoupageContinu) s.Numero = 6;
        break;
      }
      // `e` is the offset past the two leading rows, reduced by the size of each proposed division
      // until it falls inside one. With all three proposed, item 6 gives 4, then 1 after the
      // trimesters, hence period 5. Once a division has matched, the subtraction makes `e`
      // negative, which keeps the later ones from matching too.
      int32_t e = std::max(0, item - 2);
      if (c.ProposeTrimestre) {
        if (e < 3) {
          s.Memoire[DecoupageTrimestre] = e + 2;
          s.Numero = static_cast<uint32_t>(e + 1);
        }
        e -= 3;
      }
      if (e >= 0 && c.ProposeSemestre) {
        if (e < 2) {
          s.Memoire[DecoupageSemestre] = e + 2;
          s.Numero = static_cast<uint32_t>(e + 4);
        }
        e -= 2;
      }
      if (e >= 0 && c.ProposeContinu) {
        s.Memoire[DecoupageContinu] = 1;
        s.Numero = 6;
      }
      s.Genre = 2;
      break;
    }
    case 5: {
      uint32_t numero = static_cast<uint32_t>(std::max(0, item));
      if (item > 0) {
        // The item equals the period number as long as trimesters are listed, except that the
        // continuous year moves up to item 4 when semesters are missing. Without trimesters, items
        // 1 to 3 become periods 4 to 6, or just 6 if there are no semesters either.
        if (c.ClassesTrimestre && !c.ClassesSemestre && item == 4) numero = 6;
        else if (!c.ClassesTrimestre) numero = c.ClassesSemestre ? static_cast<uint32_t>(item + 3) : 6;
      }
      s.Numero = numero;
      s.Genre = item == 0 ? 1 : 2;
      const uint8_t dp = DecoupageDePeriode(numero);
      // Converted to a mode-0 item: the second semester is stored as 3, whether it was item 5
      // after the trimesters or item 2 without them.
      s.Memoire[d] = dp == DecoupageTrimestre ? item + 1
                     : dp == DecoupageSemestre ? item - 2 + (c.ClassesTrimestre ? 0 : 3)
                                               : 1;
      break;
    }
    default: break;
  }
}

void ChangerDecoupage(uint8_t decoupage, int32_t onglet, TEtatSelectionPeriode& s) {
  const bool multiple = decoupage == DecoupageIndetermine || decoupage == DecoupageMultiple;
  if (multiple && onglet != 3 && (s.Genre == 1 || s.Genre == 2 || (s.Derogation && s.Genre == 0))) {
    if (!s.Derogation) {
      s.Derogation = true;
      // The kind is kept so that a later return to a single division can restore it; the number is
      // left untouched.
      s.GenreAvantDerogation = s.Genre;
      // The whole year stays the whole year among several divisions.
      if (!(decoupage == DecoupageMultiple && s.Genre == 1)) s.Genre = 0;
    } else {
      if (onglet != 1) return;
      s.GenreAvantDerogation = s.Genre;
      s.Genre = 2;
    }
    s.Decoupage = decoupage;
    return;
  }
  if (s.Derogation) {
    s.Genre = s.GenreAvantDerogation;
  } else {
    // Outside tab 1, several divisions give nothing single to show, so the form keeps the division
    // it had.
    if (multiple && onglet != 1) decoupage = s.Decoupage;
    if (decoupage == DecoupageContinu && (s.Genre == 1 || s.Genre == 2)) s.Genre = 2;
  }
  s.Decoupage = decoupage;
  // The current number, unless a notation period is selected (or none is): then the division's.
  if ((s.Genre == 2 || s.Numero == 0) && DonnerPeriodeMemorisee(s, decoupage) != 0)
    s.Numero = DonnerPeriodeMemorisee(s, decoupage);
}

std::string DonnerClePeriodeSelectionnee(const TEtatSelectionPeriode& s) {
  switch (s.Genre) {
    case 0: return "EcnPeriodeTousLesDevoirs";
    // The whole year is named after the division of `Numero`: 4 and 5 give the semester wording,
    // and other numbers, 0 included, the trimester one.
    case 1: return DecoupageDePeriode(s.Numero) == DecoupageSemestre ? "EcnPeriodeAnnee2Semestres" : "EcnPeriodeAnnee3Trimestres";
    case 2:
      switch (DecoupageDePeriode(s.Numero)) {
        case DecoupageTrimestre: return Trimestres[RangDePeriode(s.Numero)];
        case DecoupageSemestre: return Semestres[RangDePeriode(s.Numero)];
        default: return "EcnPeriodeAnneeContinue";
      }
    case 3: return "EcnPeriodeDu";
    default: return {};
  }
}

void ModifierDatesAuChoix(double& debut, double& fin, double date, bool estFin) {
  if (!estFin) {
    debut = date;
    // Crossing dates are exchanged, not refused: with 10 to 20, a start set to 25 gives 20 to 25.
    if (debut > fin) std::swap(debut, fin);
  } else {
    fin = date;
    if (fin < debut) std::swap(debut, fin);
  }
}

int32_t NombreItemsDeroules(int32_t items, int32_t hauteurMoniteur, int32_t hauteurCombo, int32_t hautCombo,
                            int32_t hauteurItem) {
  // With a monitor of 1080, a combo 24 high at 376 and items of 19, this gives 600 / 20 = 30 rows.
  // The inner maximum prevents a division by zero, and a negative room ends as 1 below.
  const int32_t place = (hauteurMoniteur - hauteurCombo - hautCombo - 80) / std::max(1, hauteurItem + 1);
  return std::max(1, std::min(items, place));
}

}  // namespace korvale
