/*
 * Changes a course's domains, place, length, roll-call weeks or subject, and deletes a course with
 * what depends on it. Constructors send idents in place of record numbers. The modifying orders
 * pass a small change function to ModifierCoursOrdre, which applies it to a copy of the course and
 * rewrites the record. DomainesOrdre and ModifierDomaineArticleOrdre are shared with other orders,
 * the second working on any table whose article holds a domain at a known offset. Deletion clears
 * the contents and the relations first and removes the course last.
 */
#include "domain/orders/KorOrdresCours.h"

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "domain/structure/KorCours.h"
#include "foundation/values/Arrays.h"
#include "netbase/NetXiKor.h"

namespace korvale {

namespace {
// The course of the order's ident changed by `changer` on a copy, then rewritten: the absent
// course's message, or the write message when `changer` refuses or the rewrite fails.
TResultat* ModifierCoursOrdre(uint32_t ident, const char* ordre, const std::string& echec,
                              const std::function<bool(TArticleCours&)>& changer) {
  TModificationBase modification;
  TTableDomaine& t = TableCours();
  TTableDomaine::TPosition position(t);
  if (t.Xi() == nullptr || !t.RechercherParIdent(ident))
    return ErreurTemporaire(std::string("Impossible de modifier un article inexistant (") + ordre + ")");
  TArticleCours a = CoursCourant();
  // When the change function returns false the rewrite is skipped, so whatever it did to the copy
  // is dropped and the stored course is unchanged.
  if (!changer(a) || !t.ModifierArticle(reinterpret_cast<const uint8_t*>(&a))) return ErreurTemporaire(echec);
  return nullptr;
}
// The course (its record number, sent as its ident) and the domains of a domain order.
void NommerCoursEtDomaines(TOrdreReseauKorVale& ordre, uint32_t cours, TArrayOfDomaine* domaines) {
  ordre.EcrireParametreCardinal(2, DonnerNumeroCours(cours));
  ordre.SetTabDomaine(3, domaines);
}
}  // namespace

bool DomainesOrdre(TArrayOfDomaine* domaines, int32_t n, TypeDomaineHebdomadaire* sortie) {
  // The count is checked before any copy, so a refusal leaves the output untouched. Asking for 2
  // from an array of 1 fails, while elements beyond n are ignored.
  if (domaines == nullptr || domaines->DonnerNombreElements() < n) return false;
  for (int32_t i = 0; i < n; ++i) sortie[i] = domaines->DonnerElement(i);
  return true;
}

TResultat* ModifierDomaineArticleOrdre(TTableDomaine& table, uint32_t ident, TArrayOfDomaine* domaines, uint16_t offset,
                                       const std::string& absent, const std::string& echec) {
  TModificationBase modification;
  TTableDomaine::TPosition position(table);
  if (table.Xi() == nullptr || !table.RechercherParIdent(ident)) return ErreurTemporaire(absent);
  // The article's type is unknown here, so it is copied as raw bytes over the size the table
  // declares in memory.
  std::vector<uint8_t> article(table.Article(), table.Article() + table.Description().TailleMemoire);
  TypeDomaineHebdomadaire domaine;
  // The domain must lie wholly inside the article. As an illustration, an 8-byte domain at offset
  // 96 of a 100-byte article would end at 104 and is refused.
  if (!DomainesOrdre(domaines, 1, &domaine) || size_t(offset) + sizeof domaine > article.size()) return ErreurTemporaire(echec);
  // Copied bytewise because an offset into a byte buffer promises no alignment for the domain
  // type.
  std::memcpy(article.data() + offset, &domaine, sizeof domaine);
  if (!table.ModifierArticle(article.data())) return ErreurTemporaire(echec);
  return nullptr;
}

TOrdreModifierDomaineCoursDeCours::TOrdreModifierDomaineCoursDeCours(uint32_t cours, TArrayOfDomaine* domaines) {
  NommerCoursEtDomaines(*this, cours, domaines);
}
TResultat* TOrdreModifierDomaineCoursDeCours::Traiter() {
  // The course's own domain is replaced whole by element 0; the roll-call domain is not adjusted
  // to follow it.
  return ModifierCoursOrdre(LireParametreCardinal(2), "TOrdreModifierDomaineCoursDeCours",
                            "Impossible de changer le domaine du cours",
                            [this](TArticleCours& a) { return DomainesOrdre(GetTabDomaine(3), 1, &a.Domaine); });
}

TOrdreModifierDomaineAppelDeCours::TOrdreModifierDomaineAppelDeCours(uint32_t cours, TArrayOfDomaine* domaines) {
  NommerCoursEtDomaines(*this, cours, domaines);
}
TResultat* TOrdreModifierDomaineAppelDeCours::Traiter() {
  // The reverse case: only the roll-call domain changes, and the teacher's roll-call domain keeps
  // its weeks.
  return ModifierCoursOrdre(LireParametreCardinal(2), "TOrdreModifierDomaineAppelDeCours",
                            "Impossible de changer le domaine d'appel du cours",
                            [this](TArticleCours& a) { return DomainesOrdre(GetTabDomaine(3), 1, &a.DomaineAppel); });
}

TOrdreModifierDomaineCoursEtAppelDeCours::TOrdreModifierDomaineCoursEtAppelDeCours(uint32_t cours, TArrayOfDomaine* domaines) {
  NommerCoursEtDomaines(*this, cours, domaines);
}
TResultat* TOrdreModifierDomaineCoursEtAppelDeCours::Traiter() {
  return ModifierCoursOrdre(LireParametreCardinal(2), "TOrdreModifierDomaineCoursEtAppelDeCours",
                            "Impossible de changer le domaine du cours & d'appel", [this](TArticleCours& a) {
                              // Both domains are read into a local pair first, as the two fields
                              // need not be neighbours in the record. With fewer than two elements
                              // neither field changes.
                              TypeDomaineHebdomadaire d[2];
                              if (!DomainesOrdre(GetTabDomaine(3), 2, d)) return false;
                              a.Domaine = d[0];
                              a.DomaineAppel = d[1];
                              return true;
                            });
}

TOrdreModifierPlaceDureeDeCours::TOrdreModifierPlaceDureeDeCours(uint32_t cours, uint32_t place, uint32_t duree) {
  EcrireParametreCardinal(2, DonnerNumeroCours(cours));
  EcrireParametreCardinal(3, place);
  EcrireParametreCardinal(4, duree);
}
TResultat* TOrdreModifierPlaceDureeDeCours::Traiter() {
  return ModifierCoursOrdre(LireParametreCardinal(2), "TOrdreModifierPlaceDureeDeCours",
                            "Impossible de changer place & duree du cours", [this](TArticleCours& a) {
                              // Place and length go into the same copy, so they reach the table in
                              // one rewrite and never one without the other.
                              a.Place = LireParametreCardinal(3);
                              a.Duree = LireParametreCardinal(4);
                              return true;
                            });
}

TOrdreModifierSemaineAppelDeCours::TOrdreModifierSemaineAppelDeCours(uint32_t cours, uint32_t semaine,
                                                                     bool saisieProfesseur) {
  EcrireParametreCardinal(2, DonnerNumeroCours(cours));
  EcrireParametreCardinal(3, semaine);
  EcrireParametreBooleen(4, saisieProfesseur);
}
TResultat* TOrdreModifierSemaineAppelDeCours::Traiter() {
  // Read once up front, because both the failure message and the change function need it.
  const uint32_t semaine = LireParametreCardinal(3);
  return ModifierCoursOrdre(LireParametreCardinal(2), "TOrdreModifierSemaineAppelDeCours",
                            "Impossible de modifier la semaine " + std::to_string(semaine) + " dans domaine appel",
                            [&](TArticleCours& a) {
                              // A week above 55 changes nothing but still counts as success: the
                              // course is rewritten as it was. The test on the unsigned value also
                              // keeps huge numbers from turning negative in the conversion below.
                              if (semaine > 55) return true;
                              const int32_t w = static_cast<int32_t>(semaine);
                              // The order is a toggle, so sending it twice does not repeat the
                              // first effect. If week 12 is present it leaves both domains,
                              // whatever parameter 4 says; if absent it is added.
                              if (a.DomaineAppel.Contient(w)) {
                                a.DomaineAppel.Retirer(w);
                                a.DomaineAppelProfesseur.Retirer(w);
                              } else {
                                a.DomaineAppel.Ajouter(w);
                                // The teacher's domain gains the week only when the teacher made
                                // the entry, and always together with the general one.
                                if (LireParametreBooleen(4)) a.DomaineAppelProfesseur.Ajouter(w);
                              }
                              return true;
                            });
}

TOrdreModifierMatiereDeCours::TOrdreModifierMatiereDeCours(uint32_t cours, uint32_t matiere) {
  EcrireParametreCardinal(2, DonnerNumeroCours(cours));
  const TTableDomaine* matieres = DonnerTableDomaine(".MAT");
  // Ident 0 stands for no subject; a record number is looked up only when it is not 0 and the
  // table exists.
  EcrireParametreCardinal(3, matiere != 0 && matieres != nullptr ? matieres->DonnerIdent(matiere) : 0);
}
TResultat* TOrdreModifierMatiereDeCours::Traiter() {
  const uint32_t identMatiere = LireParametreCardinal(3);
  uint32_t matiere = 0;
  // Ident 0 skips the lookup and clears the course's subject. A non-zero ident that leads to no
  // record is refused before the course is searched or a modification bracket opened.
  if (identMatiere != 0) {
    const TTableDomaine* matieres = DonnerTableDomaine(".MAT");
    matiere = matieres != nullptr ? matieres->DonnerReference(identMatiere) : 0;
    if (matiere == 0) return ErreurTemporaire("Impossible de modifier un article inexistant (TOrdreModifierMatiereDeCours1)");
  }
  // The function captures the subject already resolved to a record number, the form the course
  // stores; its comma expression assigns and then returns true.
  return ModifierCoursOrdre(LireParametreCardinal(2), "TOrdreModifierMatiereDeCours1",
                            "Impossible de modifier la matiere du cours",
                            [matiere](TArticleCours& a) { return a.Matiere = matiere, true; });
}

TOrdreSupprimerCours::TOrdreSupprimerCours(uint32_t cours) { EcrireParametreCardinal(2, DonnerNumeroCours(cours)); }
TResultat* TOrdreSupprimerCours::Traiter() {
  TTableDomaine& t = TableCours();
  const uint32_t ident = LireParametreCardinal(2);
  const TCrochetsCours& k = CrochetsCours();
  TModificationBase modification;
  TTableDomaine::TPosition position(t);
  if (t.Xi() == nullptr || !t.RechercherParIdent(ident))
    return ErreurTemporaire("Impossible de supprimer un article inexistant (TOrdreSupprimerCours)");
  const uint32_t cours = t.NumeroCourant();
  // A course in use is kept, and the answer is the same null as for a deletion, so the sender
  // cannot tell the two apart from it. With no hook installed the course counts as unused.
  if (k.EstUtilise && k.EstUtilise(cours)) return nullptr;
  // The contents go while the course record is still there, since they are found through its
  // number.
  k.SupprimerContenus.Executer(cours);
  // Then, in this order, its teacher relations, substitution relations (either side),
  // cancellations and label relations, by their course field's rule.
  for (const char* dependants : {".RCP", ".RCR", ".ANC", ".RCL"}) LibererReferencesDans(".COU", cours, dependants);
  // Supprimer takes no argument and acts on the current record, so the course is read again by
  // number after the clean-up. If it can no longer be read, the order ends without an error.
  if (!LireArticleXi(t.Xi(), cours)) return nullptr;
  t.Supprimer();
  return nullptr;
}

void InitialiserOrdresCours() {
  // Registers the seven course orders, deletion last; the two shared domain helpers above are
  // plain functions and need no registration.
  EnregistrerClassesOrdres<TOrdreModifierDomaineCoursDeCours, TOrdreModifierDomaineAppelDeCours,
                           TOrdreModifierDomaineCoursEtAppelDeCours, TOrdreModifierPlaceDureeDeCours,
                           TOrdreModifierSemaineAppelDeCours, TOrdreModifierMatiereDeCours, TOrdreSupprimerCours>();
}

}  // namespace korvale
