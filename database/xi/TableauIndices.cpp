/*
 * Keeps 32-bit values in a vector whose size is the capacity, with a separate count marking the
 * used part. Insertions grow the vector by steps before writing, and removals close the gap and
 * clear the freed slot. The sorted operations rest on one binary search that gives both the match
 * and the insertion place, while the set comparisons walk two arrays side by side. Those
 * operations need ascending content, so an array filled in insertion order must go through Trier
 * first, and through SupprimerDoublons if values may repeat.
 */
#include "database/xi/TableauIndices.h"

#include <algorithm>
#include <unordered_set>

#include "foundation/objects/Exception.h"

namespace korvale {
namespace {
const char* const kErreurLecture = "Erreur de lecture du flux";

int32_t Lu(int32_t octets) {
  if (octets == -1) throw EReadError(kErreurLecture);
  return octets;
}
}  // namespace

TTableauIndices* TTableauIndices::CreateCopie(const TTableauIndices* source) {
  auto* tableau = Creer<TTableauIndices>(16);
  if (source) tableau->Copier(*source);
  return tableau;
}

uint32_t TTableauIndices::DonnerIndice(int32_t i) const noexcept {
  return i >= 1 && i <= nombre_ ? elements_[static_cast<size_t>(i - 1)] : 0;
}

void TTableauIndices::Vider() {
  // Swapping with an empty vector gives the memory back; clear() would keep it allocated.
  std::vector<uint32_t>().swap(elements_);
  nombre_ = 0;
}

// Adds one step even when `minimum` already fits: InsererALaPosition relies on this to get a free
// slot when a full array receives a value in its middle. With capacity 16, step 16 and minimum 40,
// the capacity goes to 32, then 48.
void TTableauIndices::Agrandir(int64_t minimum) {
  int64_t capacite = static_cast<int64_t>(elements_.size()) + Pas();
  while (capacite < minimum) capacite += Pas();
  elements_.resize(static_cast<size_t>(capacite), 0);
}

bool TTableauIndices::Ajouter(uint32_t valeur) {
  if (nombre_ == DonnerCapacite()) Agrandir(nombre_ + 1);
  elements_[static_cast<size_t>(nombre_++)] = valeur;
  return true;
}

bool TTableauIndices::InsererALaPosition(uint32_t valeur, int32_t p) {
  if (p <= 0) return false;
  if (p > DonnerCapacite() || nombre_ == DonnerCapacite()) Agrandir(p);
  if (p > nombre_) {
    nombre_ = p;  // the slots of the gap already hold 0
  } else {
    // Copied from the end because the ranges overlap: a forward copy would overwrite values not
    // yet moved.
    std::copy_backward(elements_.begin() + (p - 1), elements_.begin() + nombre_, elements_.begin() + nombre_ + 1);
    ++nombre_;
  }
  elements_[static_cast<size_t>(p - 1)] = valeur;
  return true;
}

void TTableauIndices::SupprimerALaPosition(int32_t p) {
  if (p < 1 || p > nombre_) return;
  std::copy(elements_.begin() + p, elements_.begin() + nombre_, elements_.begin() + (p - 1));
  // The freed slot must return to 0, since InsererALaPosition leaves gaps unwritten and counts on
  // finding zeros there.
  elements_[static_cast<size_t>(nombre_ - 1)] = 0;
  --nombre_;
  // With step 16 and capacity 32, the removal that brings the count to 16 cuts the capacity to 16.
  // An array of step 0 keeps its capacity here.
  if (pas_ > 0 && nombre_ == DonnerCapacite() - pas_) elements_.resize(static_cast<size_t>(nombre_));
}

bool TTableauIndices::RechercherNonTrie(uint32_t valeur, int32_t& position) const {
  for (int32_t i = 0; i < nombre_; ++i) {
    if (elements_[static_cast<size_t>(i)] == valeur) {
      position = i + 1;
      return true;
    }
  }
  return false;
}

// The set only tells whether a value was already seen; the order comes from the vector, so the
// array need not be sorted.
void TTableauIndices::SupprimerDoublons() {
  std::vector<uint32_t> uniques;
  std::unordered_set<uint32_t> vus;
  for (int32_t i = 0; i < nombre_; ++i)
    if (vus.insert(elements_[static_cast<size_t>(i)]).second) uniques.push_back(elements_[static_cast<size_t>(i)]);
  // Rebuilt as through a temporary array of step 16: the capacity becomes that array's.
  const size_t capacite = (uniques.size() + 15) / 16 * 16;
  nombre_ = static_cast<int32_t>(uniques.size());
  uniques.resize(capacite, 0);
  elements_ = std::move(uniques);
}

void TTableauIndices::AjouterTableau(const TTableauIndices& source) {
  if (DonnerCapacite() == 0) {
    Copier(source);
    return;
  }
  if (source.nombre_ == 0) return;
  // The values are copied first because `source` may be this array, whose storage Agrandir can
  // move.
  const std::vector<uint32_t> valeurs(source.elements_.begin(), source.elements_.begin() + source.nombre_);
  const int64_t total = int64_t{nombre_} + source.nombre_;
  if (total > DonnerCapacite()) Agrandir(total);
  std::copy(valeurs.begin(), valeurs.end(), elements_.begin() + nombre_);
  nombre_ = static_cast<int32_t>(total);
}

void TTableauIndices::Copier(const TTableauIndices& source) {
  // Without this test, copying an array onto itself would empty it in Vider before the values are
  // read.
  if (&source == this) return;
  Vider();
  elements_ = source.elements_;
  nombre_ = source.nombre_;
}

void TTableauIndices::Trier() { std::sort(elements_.begin(), elements_.begin() + nombre_); }

// Narrows the open interval between bas and haut, which start just outside the used positions. In
// 10, 20, 30, looking for 25 tries position 2, then 3, and answers 3, the insertion place. A match
// sets both bounds to the middle, which ends the loop; a value above all the others gives count +
// 1.
int32_t TTableauIndices::ChercherPosition(uint32_t valeur) const {
  int32_t bas = 0, haut = nombre_ + 1;
  while (bas + 1 < haut) {
    const int32_t milieu = bas + (haut - bas) / 2;
    const uint32_t element = elements_[static_cast<size_t>(milieu - 1)];
    if (valeur <= element) haut = milieu;
    if (element <= valeur) bas = milieu;
  }
  return haut;
}

bool TTableauIndices::Rechercher(uint32_t valeur, int32_t& position) const {
  if (nombre_ == 0) {
    position = 1;
    return false;
  }
  position = ChercherPosition(valeur);
  // The position can be count + 1, so the range is tested first: this avoids reading past the
  // storage, or matching a searched 0 with an unused slot.
  return position <= nombre_ && elements_[static_cast<size_t>(position - 1)] == valeur;
}

bool TTableauIndices::Existe(uint32_t valeur) const {
  int32_t position = 0;
  return Rechercher(valeur, position);
}

bool TTableauIndices::AjouterTrie(uint32_t valeur) {
  int32_t position = 0;
  if (Rechercher(valeur, position)) return false;
  if (nombre_ == DonnerCapacite()) Agrandir(nombre_ + 1);
  // Rechercher left the insertion place in `position`; growing does not change it. For a value
  // above all the others the range is empty and nothing moves.
  std::copy_backward(elements_.begin() + (position - 1), elements_.begin() + nombre_, elements_.begin() + nombre_ + 1);
  elements_[static_cast<size_t>(position - 1)] = valeur;
  ++nombre_;
  return true;
}

bool TTableauIndices::SupprimerValeur(uint32_t valeur) {
  int32_t position = 0;
  if (!Rechercher(valeur, position)) return false;
  SupprimerALaPosition(position);
  return true;
}

void TTableauIndices::Soustraire(const TTableauIndices& autre) {
  if (nombre_ == 0) return;
  // Works from a copy because `autre` may be this array, and each removal shifts the elements
  // being read.
  const std::vector<uint32_t> valeurs(autre.elements_.begin(), autre.elements_.begin() + autre.nombre_);
  for (uint32_t v : valeurs) SupprimerValeur(v);
}

// Both arrays must be ascending: j never goes back, so one pass is enough. An empty array is
// included in any other.
bool TTableauIndices::EstInclusDans(const TTableauIndices& autre) const {
  int32_t j = 0;
  for (int32_t i = 0; i < nombre_; ++i) {
    const uint32_t e = elements_[static_cast<size_t>(i)];
    while (j < autre.nombre_ && autre.elements_[static_cast<size_t>(j)] < e) ++j;
    if (j >= autre.nombre_ || autre.elements_[static_cast<size_t>(j)] != e) return false;
  }
  return true;
}

bool TTableauIndices::AUnElementCommun(const TTableauIndices& autre) const {
  int32_t i = 0, j = 0;
  while (i < nombre_ && j < autre.nombre_) {
    const uint32_t e = elements_[static_cast<size_t>(i)], o = autre.elements_[static_cast<size_t>(j)];
    if (e == o) return true;
    // Equality has already returned, so the cursor on the smaller value advances: that value
    // cannot appear further on in the other array.
    if (o <= e)
      ++j;
    else
      ++i;
  }
  return false;
}

TTableauIndices* TTableauIndices::Intersection(const TTableauIndices& autre) const {
  auto* resultat = Creer<TTableauIndices>(autre.pas_);
  int32_t i = 0, j = 0;
  while (i < nombre_ && j < autre.nombre_) {
    const uint32_t e = elements_[static_cast<size_t>(i)], o = autre.elements_[static_cast<size_t>(j)];
    if (e == o) {
      // Common values come in ascending order, so each new one lands at the end of the result, and
      // a repeated one is ignored.
      resultat->AjouterTrie(e);
      ++i;
      ++j;
    } else if (o <= e) {
      ++j;
    } else {
      ++i;
    }
  }
  return resultat;
}

void TTableauIndices::Ecrire(IFormatter& formatter, TModeSerialisation) {
  formatter.EcrireInteger(nombre_);
  for (int32_t i = 0; i < nombre_; ++i) formatter.EcrireCardinal(elements_[static_cast<size_t>(i)]);
}

void TTableauIndices::Lire(IFormatter& formatter, TModeSerialisation) {
  Vider();
  if (pas_ == 0) pas_ = 16;
  try {
    int32_t nombre = 0;
    Lu(formatter.LireInteger(nombre));
    // The count is checked against what the stream still holds before anything is allocated.
    const TFlux* flux = formatter.DonnerFlux();
    // Each value takes 4 bytes, so with 40 bytes left a count of 10 passes and 11 is refused.
    if (nombre < 0 || (flux && nombre > flux->Restant() / 4)) throw EReadError(kErreurLecture);
    const int64_t pas = pas_ > 0 ? pas_ : 16;
    // Rounds the capacity up to whole steps: 17 values with step 16 give 32 slots.
    elements_.assign(static_cast<size_t>((nombre + pas - 1) / pas * pas), 0);
    for (int32_t i = 0; i < nombre; ++i) {
      Lu(formatter.LireCardinal(elements_[static_cast<size_t>(i)]));
      nombre_ = i + 1;
    }
  } catch (...) {
    // A failure partway drops the values already read, so the caller gets the exception and an
    // empty array, not a partial list.
    Vider();
    throw;
  }
}

void TTableauIndices::DeclarerInstanciateurs(TClasse classe, IMetaInfo* metaInfo) {
  if (!metaInfo) return;
  IPtr<IInstanciateur> instanciateur(Creer<TInstanciateurTableauIndices>(classe));
  metaInfo->AjouterExtension(IInstanciateur::IID, instanciateur.get());
}

void InitialiserTableauIndices() { TObjetSerialisable::DonnerMetaInfo(TTableauIndices::ClasseStatique()); }

}  // namespace korvale
