#include "foundation/system/Mapping.h"

namespace korvale {
namespace {

template <class T>
std::vector<T>& Ecrire(std::shared_ptr<std::vector<T>>& p) {
  if (!p) {
    p = std::make_shared<std::vector<T>>();
  } else if (p.use_count() > 1) {
    p = std::make_shared<std::vector<T>>(*p);
  }
  return *p;
}

template <class T>
void Inserer(std::vector<T>& v, int32_t nombre, int32_t position, T e) {
  if (static_cast<int32_t>(v.size()) <= nombre) v.resize(v.size() + 10);
  for (int32_t i = nombre; i > position; --i) v[i] = v[i - 1];
  v[position] = e;
}

void Retirer(std::vector<int32_t>& v, int32_t nombre, int32_t position) {
  for (int32_t i = position; i < nombre - 1; ++i) v[i] = v[i + 1];
  v[nombre - 1] = 0;
}

// Lowest position whose (first, second) is not below (a, b); found when it equals `a` on the
// first criterion (and `b` on the second when `deux` is set).
template <class Lecture>
bool Chercher(const std::vector<int32_t>* index, int32_t nombre, Lecture lire, uint32_t a,
              uint32_t b, bool deux, int32_t& position) {
  int32_t lo = 0, hi = nombre - 1;
  bool trouve = false;
  while (lo <= hi) {
    const int32_t milieu = (lo + hi) / 2;
    uint32_t x, y;
    lire((*index)[milieu], x, y);
    const bool egal = x == a && (!deux || y == b);
    if (x < a || (x == a && deux && y < b)) {
      lo = milieu + 1;
    } else {
      if (egal) trouve = true;
      hi = milieu - 1;
    }
  }
  position = lo;
  return trouve;
}

bool ChercherPositionCleMapping(const TMapping& m, uint32_t cle, int32_t& position) {
  const auto& p = m.paires;
  return Chercher(m.indexCles.get(), m.nombre,
                  [&](int32_t s, uint32_t& x, uint32_t& y) {
                    x = (*p)[s].cle;
                    y = (*p)[s].valeur;
                  },
                  cle, 0, false, position);
}

bool ChercherPositionValeurMapping(const TMapping& m, uint32_t valeur, uint32_t cle, bool avecCle,
                                   int32_t& position) {
  const auto& p = m.paires;
  return Chercher(m.indexValeurs.get(), m.nombre,
                  [&](int32_t s, uint32_t& x, uint32_t& y) {
                    x = (*p)[s].valeur;
                    y = (*p)[s].cle;
                  },
                  valeur, cle, avecCle, position);
}

void AjouterPaireMapping(TMapping& m, uint32_t cle, uint32_t valeur, int32_t positionCle) {
  auto& paires = Ecrire(m.paires);
  const int32_t slot = m.nombre;
  if (static_cast<int32_t>(paires.size()) <= slot) paires.resize(paires.size() + 10);
  paires[slot] = {cle, valeur};
  int32_t positionValeur = 0;
  if (m.avecIndexValeurs) ChercherPositionValeurMapping(m, valeur, cle, true, positionValeur);
  Inserer(Ecrire(m.indexCles), m.nombre, positionCle, slot);
  if (m.avecIndexValeurs) Inserer(Ecrire(m.indexValeurs), m.nombre, positionValeur, slot);
  ++m.nombre;
}

void ModifierValeurMapping(TMapping& m, int32_t positionCle, uint32_t valeur) {
  auto& paires = Ecrire(m.paires);
  const int32_t slot = (*m.indexCles)[positionCle];
  if (!m.avecIndexValeurs) {
    paires[slot].valeur = valeur;
    return;
  }
  const uint32_t cle = paires[slot].cle;
  int32_t ancienne;
  ChercherPositionValeurMapping(m, paires[slot].valeur, cle, true, ancienne);
  auto& cles = Ecrire(m.indexCles);
  auto& valeurs = Ecrire(m.indexValeurs);
  Retirer(cles, m.nombre, positionCle);
  Retirer(valeurs, m.nombre, ancienne);
  --m.nombre;
  paires[slot].valeur = valeur;
  int32_t nouvelleCle, nouvelleValeur;
  ChercherPositionCleMapping(m, cle, nouvelleCle);
  ChercherPositionValeurMapping(m, valeur, cle, true, nouvelleValeur);
  Inserer(cles, m.nombre, nouvelleCle, slot);
  Inserer(valeurs, m.nombre, nouvelleValeur, slot);
  ++m.nombre;
}

}  // namespace

void AffecterIndexValeursMapping(TMapping& mapping, bool indexValeurs) {
  mapping.avecIndexValeurs = indexValeurs;
  ViderMapping(mapping);
}

void ViderMapping(TMapping& mapping) {
  mapping.paires.reset();
  mapping.indexCles.reset();
  mapping.indexValeurs.reset();
  mapping.nombre = 0;
}

void AffecterMapping(TMapping& mapping, uint32_t cle, uint32_t valeur) {
  int32_t position;
  if (ChercherPositionCleMapping(mapping, cle, position)) {
    ModifierValeurMapping(mapping, position, valeur);
  } else {
    AjouterPaireMapping(mapping, cle, valeur, position);
  }
}

uint32_t DonnerValeurMapping(const TMapping& mapping, uint32_t cle) {
  int32_t position;
  if (!ChercherPositionCleMapping(mapping, cle, position)) return 0;
  return (*mapping.paires)[(*mapping.indexCles)[position]].valeur;
}

bool ExisteCleMapping(const TMapping& mapping, uint32_t cle) {
  int32_t position;
  return ChercherPositionCleMapping(mapping, cle, position);
}

bool ChercherCleMapping(const TMapping& mapping, uint32_t valeur, uint32_t& cle) {
  if (!mapping.avecIndexValeurs || mapping.nombre == 0) return false;
  int32_t position;
  if (!ChercherPositionValeurMapping(mapping, valeur, 0, false, position)) return false;
  cle = (*mapping.paires)[(*mapping.indexValeurs)[position]].cle;
  return true;
}

int32_t DonnerNombreMapping(const TMapping& mapping) { return mapping.nombre; }

TITerateurMappingValeur::TITerateurMappingValeur(const TMapping& mapping, bool parValeurs,
                                                 bool descendant)
    : index_(parValeurs && mapping.avecIndexValeurs ? mapping.indexValeurs : mapping.indexCles),
      fin_(descendant ? 0 : mapping.nombre - 1),
      position_(descendant ? mapping.nombre : -1),
      descendant_(descendant),
      paires_(mapping.paires) {}

bool TITerateurMappingValeur::Suivant() {
  if (position_ == fin_) return false;
  position_ += descendant_ ? -1 : 1;
  return true;
}

uint32_t TITerateurMappingValeur::Courant() const {
  return (*paires_)[(*index_)[position_]].valeur;
}

std::unique_ptr<TITerateurMappingValeur> CreerIterateurMapping(const TMapping& mapping,
                                                               bool parValeurs, bool descendant) {
  return std::make_unique<TITerateurMappingValeur>(mapping, parValeurs, descendant);
}

}  // namespace korvale
