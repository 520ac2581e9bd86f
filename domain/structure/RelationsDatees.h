#pragma once
// Dated memberships: a relation table whose records each hold one membership of a student
// (field `Eleve`) in an owner (a class, a group) over the closed interval of days [Debut, Fin].
// The memory record is Position, Ident, the owner's reference, Eleve, Debut, Fin (32 bytes);
// the table's fields are declared in the order Ident, owner, Eleve, Debut, Fin. What the table
// description, the walks and the clean-ups of such tables have in common is here; what a
// membership changes elsewhere (grades, services, competences) stays in its own unit.
//
// A membership overlaps the window [debut, fin] when Debut <= fin and Fin >= debut; the window
// [0, 2^63] takes every membership (an open end is 2^63).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <iterator>
#include <vector>

#include "domain/structure/TableDomaine.h"
#include "network/orders/NetTraitement.h"

namespace korvale {

class TContexteRequete;

// The file layout (32 bytes: Ident, owner and student idents, 4 bytes unused, Debut, Fin) and
// the keys of a dated membership table whose field table is `Champs`:
//   1 Ident (unique, the engine's); 2 owner, Fin, Eleve (unique: one end day per student and
//   owner); 3 Eleve, Fin, owner; 4 Eleve, owner, Fin; 5 Position (the engine's).
template <class TArticle, const auto& Champs>
struct TFormeRelationDatee {
  static_assert(sizeof(TArticle) == 32 && std::size(Champs) == 5, "a dated membership has five fields");
  static_assert(Champs[0].Offset == offsetof(TArticle, Ident) && Champs[1].Offset == 8 && Champs[1].Largeur == 4 &&
                    Champs[2].Offset == offsetof(TArticle, Eleve) && Champs[3].Offset == offsetof(TArticle, Debut) &&
                    Champs[4].Offset == offsetof(TArticle, Fin),
                "fields in the order Ident, owner, Eleve, Debut, Fin");
  static constexpr TSegmentCle PROPRIETAIRE{Champs[1].Offset, 4, ComparerCardinaux};
  static constexpr TSegmentCle ELEVE = KORVALE_SEGMENT(TArticle, Eleve, ComparerCardinaux);
  static constexpr TSegmentCle FIN = KORVALE_SEGMENT(TArticle, Fin, ComparerReels);
  static constexpr TPlaceFichier PLACES[] = {{0}, {1}, {2}, Bourrage(4), {3}, {4}};
  static constexpr TDispositionFichier DISPOSITIONS[] = {{.Taille = 32, .Places = PLACES}};
  static constexpr TCleTable CLES[] = {
      {true, {PROPRIETAIRE, FIN, ELEVE}}, {false, {ELEVE, FIN, PROPRIETAIRE}}, {false, {ELEVE, PROPRIETAIRE, FIN}}};
};

// The memberships of one owner (`champ` the owner's field: key 2) or of one student (`champ`
// = &TArticle::Eleve: key 3) that overlap [debut, fin], in end-date order.
template <class TArticle>
std::vector<uint32_t> RelationsDateesDe(const TTableDomaine& relations, uint32_t TArticle::*champ, uint32_t valeur,
                                        double debut, double fin) {
  return RelationsSurPeriode(relations, champ == &TArticle::Eleve ? 3 : 2, champ, valeur, debut, fin);
}
// The memberships of student `eleve` in owner `valeur` (field `proprietaire`; none: in every
// owner, in the order of key 4) that overlap [debut, fin], in end-date order.
template <class TArticle>
std::vector<uint32_t> RelationsDateesDeEleveDans(const TTableDomaine& relations, uint32_t eleve,
                                                 uint32_t TArticle::*proprietaire, uint32_t valeur, double debut,
                                                 double fin) {
  TArticle modele{};
  if (proprietaire != nullptr) modele.*proprietaire = valeur;
  return RelationsSurPeriode(relations, 4, &TArticle::Eleve, eleve, debut, fin, modele, proprietaire);
}
// The last of `numeros` made current; false when there is none.
inline bool PositionnerDerniere(const TTableDomaine& relations, const std::vector<uint32_t>& numeros) {
  return !numeros.empty() && LireArticleXi(relations.Xi(), numeros.back());
}

// The distinct values of field `champ` over records `numeros`, in the order first met.
template <class TArticle>
std::vector<uint32_t> ValeursDistinctesDansOrdre(const TTableDomaine& relations, const std::vector<uint32_t>& numeros,
                                                 uint32_t TArticle::*champ) {
  std::vector<uint32_t> valeurs;
  for (uint32_t r : numeros) {
    const uint32_t v = CopieArticle<TArticle>(relations, r).*champ;
    if (std::find(valeurs.begin(), valeurs.end(), v) == valeurs.end()) valeurs.push_back(v);
  }
  return valeurs;
}

// One membership of student `eleve` in owner `valeur` over [debut, fin] as given (no overlap
// test, no merge), under the creation request's bracket; the request is answered with the
// result and the ident. False when `existent` (asked inside the bracket) says the owner or the
// student is missing, or when key 2 refuses the record. `signaler`: the base is signalled as
// modified after a creation.
template <class TArticle>
bool CreerRelationDatee(TTableDomaine& relations, uint32_t TArticle::*proprietaire, uint32_t valeur, uint32_t eleve,
                        double debut, double fin, const std::function<bool()>& existent, bool signaler) {
  if (relations.Xi() == nullptr) return false;
  TTraitementEnCours traitement(relations.CodeRequete(OP_CREER));
  bool cree = false;
  if (valeur != 0 && eleve != 0 && existent()) {
    TArticle a{};
    a.*proprietaire = valeur;
    a.Eleve = eleve;
    a.Debut = debut;
    a.Fin = fin;
    cree = relations.Creer(OctetsArticle(a));
    if (cree && signaler) SignalerBaseModifiee();
  }
  relations.RepondreCreation(cree);
  return cree;
}

// Joins memberships that follow each other in `numeros` (end-date order; a record gone by then
// is passed over): when `joindre(avant, courante)` holds for a record and the one before it,
// the one before is deleted (`supprimer`, run with it current) and `etendre(avant, courante)`
// runs with the later one current to give it the joined start. The joined record is then the
// one before the next.
template <class TArticle>
void JoindreRelationsDatees(const TTableDomaine& relations, const std::vector<uint32_t>& numeros,
                            const std::function<bool(const TArticle& avant, const TArticle& courante)>& joindre,
                            bool (*supprimer)(),
                            const std::function<bool(const TArticle& avant, const TArticle& courante)>& etendre) {
  uint32_t precedente = 0;
  for (uint32_t r : numeros) {
    if (!relations.Existe(r)) continue;
    const TArticle courante = CopieArticle<TArticle>(relations, r);
    if (precedente != 0) {
      const TArticle avant = CopieArticle<TArticle>(relations, precedente);
      if (joindre(avant, courante)) {
        relations.SurReference(precedente, supprimer);
        relations.SurReference(r, [&] { return etendre(avant, courante); });
      }
    }
    precedente = r;
  }
}

// Takes the days of [debut, fin], a window that meets membership `m` (a copy of the current
// record), out of it: it is deleted (`supprimer`) when the window covers it; else the days
// before the window stay in it and those after it become a new membership of the same owner
// and student (`creer`), or it starts the day after the window; the record changed is written
// by `ecrire`.
template <class TArticle>
void CouperRelationDatee(const TArticle m, double debut, double fin, uint32_t TArticle::*proprietaire,
                         bool (*supprimer)(), bool (*ecrire)(const TArticle& article),
                         bool (*creer)(uint32_t proprietaire, uint32_t eleve, double debut, double fin)) {
  const double s = std::max(debut, m.Debut), e = std::min(fin, m.Fin);
  TArticle coupee = m;
  if (s <= m.Debut && e >= m.Fin) {
    supprimer();
  } else if (s > m.Debut) {
    coupee.Fin = s - 1;
    ecrire(coupee);
    // Compared, not counted: the day after an open end is the open end again.
    if (e < m.Fin) creer(m.*proprietaire, m.Eleve, e + 1, m.Fin);
  } else {
    coupee.Debut = e + 1;
    ecrire(coupee);
  }
}

// Every membership of the table brought inside [debut, fin] (a load's clean-up to the school
// year): an earlier start is raised to `debut`, a later end lowered to `fin`, and the record
// written by `ecrire` with it current; the others are left alone.
template <class TArticle>
void BornerRelationsDatees(const TTableDomaine& relations, double debut, double fin,
                           bool (*ecrire)(const TArticle& article)) {
  relations.Parcourir([&] {
    TArticle a = ArticleDe<TArticle>(relations);
    if (a.Debut >= debut && a.Fin <= fin) return false;
    a.Debut = std::max(a.Debut, debut);
    a.Fin = std::min(a.Fin, fin);
    ecrire(a);
    return false;
  });
}

// The list forms of a date change, a request row of layout `lu::UN_REEL` in the `Liste` form
// (data [date float64][ident list]): `changer` runs with the date on each listed membership read
// current, inside the request's processing bracket and one base modification, the position
// kept; nothing is answered; true (an empty list changes nothing).
bool ChangerDateRelationsDateesListe(TContexteRequete& requete, const std::function<void(double date)>& changer);

}  // namespace korvale
