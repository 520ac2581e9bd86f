/*
 * Proposes the class and group changes an import brings, and applies those the user selects.
 * Changes are gathered in one shared work table as a heading row per recorded student followed by
 * rows pairing a place left with a place joined. Before the window opens, import-side numbers are
 * resolved to base references and changes that cancel out are removed; validation then takes a
 * snapshot of the rows and applies it in steps. The work table must be created before rows are
 * added. A second window, after a GEP import, deals with the students who were in the base
 * beforehand.
 */
#include "exchange/bases/ChangementsClasse.h"

#include <algorithm>
#include <cstddef>

#include "domain/grades/KorDevoir.h"
#include "domain/grades/KorNoteDEleve.h"
#include "domain/reference/KorParametresBase.h"
#include "domain/reference/KorRelationClasseEleve.h"
#include "domain/reference/KorRelationGroupeEleve.h"
#include "domain/structure/KorClasse.h"
#include "domain/structure/KorEleve.h"
#include "domain/structure/KorEleveCreation.h"
#include "domain/structure/KorEleveNoms.h"
#include "domain/structure/KorGroupe.h"
#include "exchange/bases/EntitesARapprocher.h"
#include "domain/reference/KorDiscipline.h"
#include "foundation/text/ComparaisonChaines.h"
#include "foundation/text/Traduction.h"
#include "platform/AffichageMessage.h"

namespace korvale {

namespace {
using TChangement = TChangementClasseEleve;

constexpr double PLUS_TARD = 1e9;  // a date limit past every real date
constexpr double SANS_NOTE = 1;    // the leave date of a group where the student has no grade

struct TEtat {
  // The work table pointer also serves as the record buffer: searches write their key fields
  // through it and read the row found from it.
  PXi Changements = nullptr;
  std::vector<std::pair<uint32_t, uint32_t>> GroupesEleves;
};
TEtat& Etat() {
  static TEtat etat;
  return etat;
}

// The record numbers of the table in key 1 order (a walk that may change or delete rows).
std::vector<uint32_t> Lignes() {
  // The numbers are collected before the caller touches a row, because rewriting a field that
  // belongs to a key, such as the selection, could move the row during a walk.
  std::vector<uint32_t> numeros;
  PXi h = Etat().Changements;
  if (h == nullptr) return numeros;
  TGardePositionXi position(h);
  for (bool ok = LirePremierXi(h, 1); ok; ok = LireSuivantXi(h, 1)) numeros.push_back(DonnerNumeroCourantXi(h));
  return numeros;
}
TChangement Lire(uint32_t numero) {
  // Zeroed first, so that a failed copy gives an empty row and not stray bytes.
  TChangement c{};
  CopierArticleXi(Etat().Changements, numero, &c);
  return c;
}
void Ecrire(uint32_t numero, const TChangement& c) { ModifierArticleXi(Etat().Changements, numero, &c); }

double DebutAnnee() { return DonnerDebutAnneeScolaireClasses(); }
// Last day of a 365-day year, both ends included: a start at 45000 gives an end at 45364.
double FinAnnee() { return DonnerDebutAnneeScolaireClasses() + 364; }
}  // namespace

void CreerTablesChangementsClasse() {
  // A table left from an earlier import goes first, together with the collected student and group
  // links.
  DetruireTablesChangementsClasse();
  PXi& h = Etat().Changements;
  CreerXi(h, 0, sizeof(TChangement), 4);
  // A segment is described by its address inside the record buffer, hence `h + offset`; the table
  // therefore has to exist before its keys are defined.
  const auto segment = [&h](int32_t cle, int32_t n, size_t offset, int32_t largeur, TComparateurCle comparer) {
    DefinirSegmentCleXi(h, cle, n, h + offset, largeur, comparer);
  };
  // Key 1 is the display order. The heading flag sorts in descending order, which puts a student's
  // heading before his rows; his group rows (0) then come before his class rows (1). `Consolider`
  // relies on a heading being directly followed by its own rows.
  DefinirCleXi(h, 1, 6, false);
  segment(1, 1, offsetof(TChangement, Eleve), 4, ComparerCardinaux);
  segment(1, 2, offsetof(TChangement, Entete), 1, ComparerOctetsDecroissant);
  segment(1, 3, offsetof(TChangement, EstClasse), 1, ComparerOctets);
  segment(1, 4, offsetof(TChangement, Ancien), 4, ComparerCardinaux);
  segment(1, 5, offsetof(TChangement, Nouveau), 4, ComparerCardinaux);
  segment(1, 6, offsetof(TChangement, CoteImport), 1, ComparerOctets);
  // Key 2 serves `EstAPlacerParChangements`, which looks up an import-side class or group by its
  // number.
  DefinirCleXi(h, 2, 3, false);
  segment(2, 1, offsetof(TChangement, CoteImport), 1, ComparerOctets);
  segment(2, 2, offsetof(TChangement, EstClasse), 1, ComparerOctets);
  segment(2, 3, offsetof(TChangement, Nouveau), 4, ComparerCardinaux);
  DefinirCleXi(h, 3, 1, false);
  segment(3, 1, offsetof(TChangement, Selectionne), 1, ComparerOctets);
  // Key 4 finds a student's rows whatever their kind, for `SupprimerChangementsClasseEleve`.
  DefinirCleXi(h, 4, 1, false);
  segment(4, 1, offsetof(TChangement, Eleve), 4, ComparerCardinaux);
}

void DetruireTablesChangementsClasse() {
  if (Etat().Changements) DetruireXi(Etat().Changements);
  Etat().GroupesEleves.clear();
}
PXi TableChangementsClasseEleves() { return Etat().Changements; }
// The pair is stored as group then student, the reverse of the student-then-group links that
// `ReleverChangementsGroupes` takes.
void AjouterGroupeEleveImporte(uint32_t groupe, uint32_t eleve) { Etat().GroupesEleves.emplace_back(groupe, eleve); }
const std::vector<std::pair<uint32_t, uint32_t>>& GroupesElevesImportes() { return Etat().GroupesEleves; }

// Answers false when the work table has not been created or the row could not be added.
bool AjouterChangementClasse(const TChangement& changement) {
  return Etat().Changements != nullptr && AjouterDepuisXi(Etat().Changements, &changement) != 0;
}

bool EstAPlacerParChangements(bool classe, uint32_t reference) {
  PXi h = Etat().Changements;
  // Reference 0 stands for no class or group, so it is not looked up.
  if (h == nullptr || reference == 0) return false;
  TGardePositionXi position(h);
  TChangement& c = *reinterpret_cast<TChangement*>(h);
  // The three fields of key 2 are set in the record buffer, which the search reads as its key.
  // This has to be done before `RechercherXi`, and the buffer's former content is overwritten.
  c.CoteImport = 1;
  c.EstClasse = classe ? 1 : 0;
  c.Nouveau = reference;
  return RechercherXi(h, 2) != 0 && StatutXi == 1;
}

void SupprimerChangementsClasseEleve(uint32_t eleve) {
  PXi h = Etat().Changements;
  if (h == nullptr) return;
  TGardePositionXi position(h);
  for (;;) {
    // The key is written again at each turn, because the search and the deletion use the same
    // buffer. A failed deletion also leaves the loop, which would otherwise find the same row for
    // ever.
    reinterpret_cast<TChangement*>(h)->Eleve = eleve;
    if (RechercherXi(h, 4) == 0 || StatutXi != 1 || reinterpret_cast<const TChangement*>(h)->Eleve != eleve ||
        !SupprimerXi(h))
      return;
  }
}

// Works on the current student of the student table, whom the caller must have read beforehand.
// With three empty lists nothing is written, not even a heading.
void EnregistrerChangementsGroupesEleve(const std::vector<uint32_t>& aJoindre, const std::vector<uint32_t>& coteImport,
                                        const std::vector<uint32_t>& aQuitter) {
  TTableDomaine& eleves = TableEleve();
  if ((aJoindre.empty() && coteImport.empty() && aQuitter.empty()) || Etat().Changements == nullptr ||
      !eleves.Existe(eleves.NumeroCourant()))
    return;
  // Both identities are needed: the rows store the identifier, while the search for the last
  // graded work takes the record number.
  const uint32_t numero = eleves.NumeroCourant(), ident = eleves.IdentCourant();
  const double entree = EleveCourant().DateEntree;
  TChangement entete{};
  entete.Eleve = ident;
  entete.Entete = 1;
  AjouterChangementClasse(entete);
  const double aujourdhui = MaintenantCalendrier();
  // Today counts only when it falls in the school year; before or after it, the first day of the
  // year is taken.
  const double reference = aujourdhui >= DebutAnnee() && aujourdhui <= FinAnnee() ? aujourdhui : DebutAnnee();
  // The groups joined: one of `aJoindre` and one import-side in turn while both remain.
  struct TJointe {
    uint32_t Groupe;
    bool CoteImport;
  };
  std::vector<TJointe> jointes;
  for (size_t i = 0, j = 0; i < aJoindre.size() || j < coteImport.size();) {
    // With A, B, C in `aJoindre` and X on the import side, the result is A, X, B, C: X follows A
    // because `i` is then ahead of `j`, and C comes last because the import side is exhausted.
    if (i < aJoindre.size() && (i <= j || j >= coteImport.size()))
      jointes.push_back({aJoindre[i++], false});
    else
      jointes.push_back({coteImport[j++], true});
  }
  // Leaves and joins are paired by rank, and the longer list sets the number of rows. One group
  // left and two joined give a first row with both sides and a second with the joined group alone.
  for (size_t k = 0; k < std::max(jointes.size(), aQuitter.size()); ++k) {
    TChangement c{};
    c.Eleve = ident;
    if (k < aQuitter.size()) {
      c.Ancien = aQuitter[k];
      const double note = DonnerDateDernierDevoirEleveDuGroupe(numero, aQuitter[k], PLUS_TARD);
      // The leave date is the day after the last graded work, so 45000 gives 45001. Without a
      // grade the marker 1 is stored, which `Valider` later replaces with the start of the year.
      c.DateSortie = note > 0 ? note + 1 : SANS_NOTE;
    }
    if (k < jointes.size()) {
      c.Nouveau = jointes[k].Groupe;
      c.CoteImport = jointes[k].CoteImport ? 1 : 0;
      // An import-side group is not yet tied to a base record, so its last work cannot be looked
      // up and the date is just kept within the year. For a base group the latest date wins:
      // reference 45100, last work 45120 and student entry 45000 give 45120.
      c.DateEntree = jointes[k].CoteImport
                         ? std::min(std::max(reference, DebutAnnee()), FinAnnee())
                         : std::max({reference, DebutAnnee(), DonnerDateDernierDevoirDeGroupe(jointes[k].Groupe, PLUS_TARD),
                                     entree});
    }
    c.DateSortieProposee = c.DateSortie;
    c.DateEntreeProposee = c.DateEntree;
    AjouterChangementClasse(c);
  }
}

// Compares a student's present groups with the links read. A student's links must follow one
// another, since a run ends at the next different student and a second run would be compared as if
// it stood alone.
void ReleverChangementsGroupes(const std::vector<std::pair<uint32_t, uint32_t>>& liens,
                               const std::function<bool(uint32_t groupe)>& connu,
                               const std::function<bool(uint32_t eleve, const std::vector<uint32_t>& aQuitter)>& ignorer) {
  TTableDomaine& eleves = TableEleve();
  TTableDomaine& groupes = TableGroupe();
  if (eleves.Xi() == nullptr || groupes.Xi() == nullptr) return;
  TTableDomaine::TPosition position(eleves);
  for (size_t i = 0; i < liens.size();) {
    const uint32_t eleve = liens[i].first;
    std::vector<uint32_t> aQuitter, aJoindre;
    if (eleve != 0)
      ParcourirGroupesDeEleve(eleve, false, DebutAnnee(), FinAnnee(), [&] {
        const uint32_t groupe = groupes.NumeroCourant();
        // Only groups the source knows may be left; a group it has no knowledge of stays with the
        // student untouched. A group met twice in the walk is kept once.
        if (connu(groupe) && std::find(aQuitter.begin(), aQuitter.end(), groupe) == aQuitter.end())
          aQuitter.push_back(groupe);
        return false;
      });
    // A student in groups 5 and 7 with links to 7 and 9 ends with 5 to leave and 9 to join. The
    // loop also advances `i` for student 0, so the outer loop moves past links that could not be
    // resolved.
    for (; i < liens.size() && liens[i].first == eleve; ++i) {
      const uint32_t groupe = liens[i].second;
      if (groupe == 0) continue;
      const auto present = std::find(aQuitter.begin(), aQuitter.end(), groupe);
      if (present != aQuitter.end())
        aQuitter.erase(present);
      else if (std::find(aJoindre.begin(), aJoindre.end(), groupe) == aJoindre.end())
        aJoindre.push_back(groupe);
    }
    if (eleve == 0 || (ignorer && ignorer(eleve, aQuitter))) continue;
    // Reading the record makes the student current, as `EnregistrerChangementsGroupesEleve`
    // requires.
    if (LireArticleXi(eleves.Xi(), eleve)) EnregistrerChangementsGroupesEleve(aJoindre, {}, aQuitter);
  }
}

void ReleverChangementsGroupesGEP(const std::vector<TLienGroupeEleveGEP>& liens,
                                  const std::vector<std::string>& groupesGEP) {
  TTableDomaine& eleves = TableEleve();
  TTableDomaine& groupes = TableGroupe();
  if (eleves.Xi() == nullptr || groupes.Xi() == nullptr) return;
  // The code goes into a blank group record that serves as the key of the search. An unknown code
  // gives 0, which `ReleverChangementsGroupes` skips.
  const auto groupeDeCode = [&](const std::string& code) {
    TArticleGroupe modele{};
    modele.Nom.Ecrire(code);
    TTableDomaine::TPosition p(groupes);
    return groupes.Rechercher(2, reinterpret_cast<const uint8_t*>(&modele)) ? groupes.NumeroCourant() : 0u;
  };
  std::vector<std::pair<uint32_t, uint32_t>> references;
  {
    TTableDomaine::TPosition position(eleves);
    // The order of the links is kept, so links that were grouped by student stay grouped after the
    // conversion.
    for (const TLienGroupeEleveGEP& lien : liens)
      references.emplace_back(eleves.DonnerReference(lien.Eleve), groupeDeCode(lien.Groupe));
  }
  // A group GEP knows is one of its codes, whatever the case.
  ReleverChangementsGroupes(references, [&](uint32_t) {
    // The group's number is not needed here, because the test is called while the walk has that
    // group as the current record.
    const std::string code = GroupeCourant().Nom.Lire();
    return std::any_of(groupesGEP.begin(), groupesGEP.end(),
                       [&](const std::string& g) { return ComparerTextesSansCasse(g, code) == 0; });
  });
}

// The hooks are filled from elsewhere and may be empty, so callers test one before calling it.
TServicesChangementsClasse& ServicesChangementsClasse() {
  static TServicesChangementsClasse services;
  return services;
}

namespace {
// The import-side rows resolved to base classes and groups; what cancels out, and the headings
// left without a change, deleted.
void Consolider() {
  TTableDomaine& classes = TableClasse();
  TTableDomaine& groupes = TableGroupe();
  std::vector<uint32_t> numeros = Lignes();
  for (uint32_t numero : numeros) {
    TChangement c = Lire(numero);
    if (!c.CoteImport || c.Entete) continue;
    const bool classe = c.EstClasse != 0;
    PXi travail = TableImportation(classe ? TABLE_DIVISIONS_A_RAPPROCHER : TABLE_GROUPES_A_RAPPROCHER);
    uint32_t lien = 0;
    // The search leaves the imported entry in the work table's buffer, from which the link is
    // read. An entry not found, or not matched to the base, keeps link 0.
    if (RechercherImporte(travail, c.Nouveau))
      lien = classe ? reinterpret_cast<const TDivisionARapprocher*>(travail)->Lien
                    : reinterpret_cast<const TGroupeARapprocher*>(travail)->Lien;
    c.Nouveau = lien != 0 ? (classe ? classes : groupes).DonnerReference(lien) : 0;
    // The row now names a base reference, so a second pass would skip it instead of resolving the
    // number again.
    c.CoteImport = 0;
    // A reference the base does not hold changes nothing.
    if (c.Nouveau == 0 || c.Nouveau == c.Ancien) c.AEcarter = 1;
    if (!classe && !c.AEcarter && c.Nouveau >= 2) {
      // A group joined that the student was leaving: no change.
      for (uint32_t autre : numeros) {
        if (autre == numero) continue;
        // Read from the table and not from an earlier snapshot, so that the marks set by previous
        // turns are seen.
        TChangement a = Lire(autre);
        if (a.Eleve != c.Eleve || a.EstClasse || a.Entete || a.AEcarter || a.Ancien != c.Nouveau) continue;
        // If the other row only leaves the group, it is dropped whole. If it also joins one, that
        // half is kept: a row leaving 5 and joining 8 becomes a row joining 8.
        if (a.Nouveau < 2) {
          a.AEcarter = 1;
        } else {
          a.Ancien = 0;
          a.DateSortie = a.DateSortieProposee = 0;
        }
        Ecrire(autre, a);
        c.AEcarter = 1;
        break;
      }
    }
    Ecrire(numero, c);
  }
  // Marked rows are deleted in a pass of their own, after the comparisons that read them.
  for (uint32_t numero : Lignes())
    if (Lire(numero).AEcarter) SupprimerArticleXi(Etat().Changements, numero);
  // Listed again because a heading can be judged only once the dropped rows are gone.
  numeros = Lignes();
  for (size_t i = 0; i < numeros.size(); ++i) {
    const TChangement c = Lire(numeros[i]);
    const bool suivie = i + 1 < numeros.size() && [&] {
      const TChangement s = Lire(numeros[i + 1]);
      return s.Eleve == c.Eleve && !s.Entete;
    }();
    if (c.Entete && !suivie) SupprimerArticleXi(Etat().Changements, numeros[i]);
  }
}

std::vector<TChangement> Changements() {
  std::vector<TChangement> lignes;
  for (uint32_t numero : Lignes()) lignes.push_back(Lire(numero));
  return lignes;
}
}  // namespace

// Answers 2 when there is nothing to show or no window is installed, otherwise what the window
// answers.
int32_t AfficherChangementsClasse(bool depuisGEP, uint8_t source, bool depuisFichier, uint8_t typeImportBase) {
  if (Etat().Changements == nullptr) return 2;
  // Resolution comes before the count, because it can remove the last rows and leave nothing to
  // propose.
  Consolider();
  if (DonnerNombreArticlesXi(Etat().Changements) == 0) return 2;
  // For these two import types no window opens: the refusal reason is handed to the hook and the
  // changes are not applied.
  if ((typeImportBase == 11 || typeImportBase == 12) && !depuisGEP && source == SCC_Autre && !depuisFichier) {
    if (const auto& ajouter = ServicesChangementsClasse().AjouterMotifsRefusImport) ajouter(0x400);
    return 2;
  }
  TFicheMAJClassePostImport fiche(depuisGEP, source, depuisFichier);
  const auto& executer = ServicesChangementsClasse().Executer;
  return executer ? executer(fiche) : 2;
}

// ---------------------------------------------------------------- the class-change window

TFicheMAJClassePostImport::TFicheMAJClassePostImport(bool depuisGEP, uint8_t source, bool depuisFichier)
    : depuisGEP_(depuisGEP), depuisFichier_(depuisFichier), source_(source) {
  // Both flags start true and a row clears the opposite one: a class row rules out "groups only"
  // and a group row rules out "classes only". Headings say nothing of the kind and are passed
  // over.
  toutesClasses_ = tousGroupes_ = true;
  for (const TChangement& c : Changements()) {
    if (c.Entete) continue;
    (c.EstClasse ? tousGroupes_ : toutesClasses_) = false;
  }
  const char* titre = toutesClasses_ ? "EcnMAJClassePostImportMessageTitreClasse"
                      : tousGroupes_ ? "EcnMAJClassePostImportMessageTitreGroupe"
                                     : "EcnMAJClassePostImportMessageTitre";
  label1_ = " " + Traduire(titre);
  titre_ = Traduire("EcnMAJClassePostImportTitre") + TexteSource(" GEP", " Sconet", " STSWEB", " un fichier ASCII", " LUM");
  // After a GEP import the general wording is used even when the rows are all of one kind.
  const char* label2 = depuisGEP_       ? "EcnMAJClassePostImportLabel2"
                       : toutesClasses_ ? "EcnMAJClassePostImportLabel2Classe"
                       : tousGroupes_   ? "EcnMAJClassePostImportLabel2Groupe"
                                        : "EcnMAJClassePostImportLabel2";
  label2_ = !depuisGEP_ && source_ == SCC_Autre && depuisFichier_
                ? " " + Traduire(label2) + " " + Traduire("EcnMAJClassePostImportLabelFichier")
                : Traduire(label2) + TexteSource(" GEP", " Sconet", " STSWEB", "", " LUM");
  texteToutSelectionner_ = Traduire("EcnMAJClassePostImportSelectionnerTout");
}

std::string TFicheMAJClassePostImport::TexteSource(const char* gep, const char* sconet, const char* stsWeb,
                                                   const char* fichier, const char* lum) const {
  // The GEP flag wins over the source; for a source that is neither of the two tested, the file
  // flag picks between the last two texts.
  if (depuisGEP_) return gep;
  if (source_ == SCC_Sconet) return sconet;
  if (source_ == SCC_StsWeb) return stsWeb;
  return depuisFichier_ ? fichier : lum;
}

int32_t TFicheMAJClassePostImport::NombreLignes() const {
  return static_cast<int32_t>(Etat().Changements ? DonnerNombreArticlesXi(Etat().Changements) : 0);
}

std::string TFicheMAJClassePostImport::NomEntite(bool classe, uint32_t numero) const {
  TTableDomaine& t = classe ? TableClasse() : TableGroupe();
  // Stays empty when the reference is not found, in which case the label stands alone.
  std::string nom;
  t.SurReference(numero, [&] {
    nom = classe ? ClasseCourante().Nom.Lire() : GroupeCourant().Nom.Lire();
    return true;
  });
  return Traduire(classe ? "EcnMAJClassePostImportClasse" : "EcnMAJClassePostImportGroupe") + " " + nom;
}

TFicheMAJClassePostImport::TLigneAffichee TFicheMAJClassePostImport::Ligne(int32_t ligne) const {
  TLigneAffichee l{};
  TChangement c{};
  // Lines count from 1 in the order of key 1, the same order as `Lignes`. A position outside the
  // table gives a blank line.
  if (ligne < 1 || CopierArticleALaPositionXi(Etat().Changements, 1, uint32_t(ligne), &c) == 0) return l;
  l.Entete = c.Entete != 0;
  l.Selectionne = c.Selectionne != 0;
  if (l.Entete) {
    // The row holds an identifier; when no reference answers to it, the cell keeps just its
    // indentation.
    const uint32_t eleve = DonnerReferenceEleve(c.Eleve);
    l.Cellules[0] = "    " + (eleve ? DonnerNomPrenomEleveDeReference(eleve) : std::string());
    return l;
  }
  const bool classe = c.EstClasse != 0;
  // References from 2 up are treated as real classes or groups; lower values get a text or a dash.
  l.Cellules[1] = c.Ancien >= 2 ? NomEntite(classe, c.Ancien)
                  : classe      ? Traduire("EcnMAJClassePostImportClassePasDAncienneClasse")
                                : "-";
  if (c.Nouveau >= 2)
    l.Cellules[2] = NomEntite(classe, c.Nouveau);
  else if (classe)
    l.Cellules[2] = Traduire(TexteSource("EcnMAJClassePostImportPlusDeClasse", "EcnMAJClassePostImportPlusDeClasseDansSconet",
                                         "EcnMAJClassePostImportPlusDeClasseDansStsWeb",
                                         "EcnMAJClassePostImportPlusDeClasseDansFichier",
                                         "EcnMAJClassePostImportPlusDeClasseDansLUM"));
  else
    l.Cellules[2] = "-";
  return l;
}

void TFicheMAJClassePostImport::BasculerSelection(int32_t ligne) {
  TChangement entete{};
  // A click on a detail row does nothing: the choice is made for a whole student, from his
  // heading.
  if (ligne < 1 || CopierArticleALaPositionXi(Etat().Changements, 1, uint32_t(ligne), &entete) == 0 || !entete.Entete)
    return;
  const uint8_t valeur = entete.Selectionne ? 0 : 1;
  bool unSelectionne = false;
  for (uint32_t numero : Lignes()) {
    TChangement c = Lire(numero);
    if (c.Eleve == entete.Eleve) {
      c.Selectionne = valeur;
      Ecrire(numero, c);
    }
    // Taken after the change, so the rows just cleared do not count. The button then offers to
    // deselect if a row of another student is still selected.
    unSelectionne = unSelectionne || c.Selectionne;
  }
  texteToutSelectionner_ = Traduire(unSelectionne ? "EcnMAJClassePostImportDeSelectionnerTout"
                                                  : "EcnMAJClassePostImportSelectionnerTout");
}

void TFicheMAJClassePostImport::ToutSelectionner() {
  const std::vector<TChangement> lignes = Changements();
  const bool unSelectionne = std::any_of(lignes.begin(), lignes.end(), [](const TChangement& c) { return c.Selectionne; });
  for (uint32_t numero : Lignes()) {
    TChangement c = Lire(numero);
    // A single selected row is enough for the button to clear the lot; it selects when none was.
    c.Selectionne = unSelectionne ? 0 : 1;
    Ecrire(numero, c);
  }
  texteToutSelectionner_ = Traduire(unSelectionne ? "EcnMAJClassePostImportSelectionnerTout"
                                                  : "EcnMAJClassePostImportDeSelectionnerTout");
}

int32_t TFicheMAJClassePostImport::Valider() {
  // The steps below work from this snapshot, so applying a change cannot alter the list being
  // walked.
  const std::vector<TChangement> lignes = Changements();
  // Counting selected headings counts students, not changes: a student with three rows counts
  // once.
  const auto n = std::count_if(lignes.begin(), lignes.end(), [](const TChangement& c) { return c.Entete && c.Selectionne; });
  const char* const cles[3][2] = {
      {"EcnMAJClassePostImportElevesVontChangerDeClasse", "EcnMAJClassePostImportAucunEleveNeVaChanger"},
      {"EcnMAJClassePostImportElevesVontChangerDeGroupe", "EcnMAJClassePostImportAucunEleveNeVaChangerDeGroupe"},
      {"EcnMAJClassePostImportElevesVontChangerDeClasseGrpe",
       "EcnMAJClassePostImportAucunEleveNeVaChangerClasseGroupe"}};
  const auto& cle = cles[toutesClasses_ ? 0 : tousGroupes_ ? 1 : 2];
  const std::string question = (n > 0 ? std::to_string(n) + " " + Traduire(cle[0]) : Traduire(cle[1])) + " " +
                               Traduire("EcnMAJClassePostImportVoulezVousContinuer");
  // Anything but a yes answers 0 before a change is applied.
  if (AfficherMessage(true, question, titre_, kmConfirmation, 1 | 2) != reponseOui) return 0;

  TTableDomaine& eleves = TableEleve();
  TTableDomaine::TPosition position(eleves);
  const auto eleveDe = [](const TChangement& c) { return DonnerReferenceEleve(c.Eleve); };
  if (Extraire) {
    std::vector<uint32_t> extraits;
    for (const TChangement& c : lignes)
      if (c.Entete && c.Selectionne && eleveDe(c)) extraits.push_back(eleveDe(c));
    if (const auto& extraire = ServicesChangementsClasse().ExtraireEleves) extraire(extraits);
  }
  const double fin = FinAnnee();
  const auto changeDeClasse = [](const TChangement& c) {
    return c.Selectionne && !c.Entete && c.EstClasse && c.Nouveau != SANS_CHANGEMENT;
  };
  // A student whose class the domain refuses to change (grades after the date) keeps his class
  // and his groups: none of his rows is applied, and he is named to the user.
  std::vector<uint32_t> refuses;
  const auto refuser = [&refuses](uint32_t eleve) {
    if (std::find(refuses.begin(), refuses.end(), eleve) == refuses.end()) refuses.push_back(eleve);
  };
  // Refusals are looked for before the first change, since the group withdrawals run ahead of the
  // class changes and a refused student must not lose his groups.
  for (const TChangement& c : lignes)
    if (changeDeClasse(c) && eleveDe(c) && AffectationEleveAClasseRefusee(eleveDe(c), c.Nouveau, c.DateEntree, fin))
      refuser(eleveDe(c));
  // The refusal list is consulted at each call, so a student added to it during the class step is
  // left out of the group step that follows.
  const auto aAppliquer = [&](const TChangement& c) {
    const uint32_t eleve = eleveDe(c);
    return c.Selectionne && !c.Entete && eleve != 0 && std::find(refuses.begin(), refuses.end(), eleve) == refuses.end();
  };
  // Groups are left from the day after the leave date: 45001 withdraws from 45002. The no-grade
  // marker withdraws from the start of the year. Leaving comes before the class change and the new
  // groups.
  for (const TChangement& c : lignes)
    if (aAppliquer(c) && !c.EstClasse && c.Ancien >= 2)
      RetirerEleveDeGroupe(eleveDe(c), c.Ancien, c.DateSortie == SANS_NOTE ? DebutAnnee() : c.DateSortie + 1, fin);
  // The domain can still refuse here despite the earlier check; the student then joins the refused
  // ones and is named in the message.
  for (const TChangement& c : lignes)
    if (aAppliquer(c) && changeDeClasse(c) && !AffecterEleveAClasse(eleveDe(c), c.Nouveau, c.DateEntree, fin))
      refuser(eleveDe(c));
  for (const TChangement& c : lignes)
    if (aAppliquer(c) && !c.EstClasse && c.Nouveau >= 2) AffecterEleveAGroupe(eleveDe(c), c.Nouveau, c.DateEntree, fin);
  if (!refuses.empty()) {
    std::string message = TraduireCleOuDefaut("EcnMAJClassePostImportChangementsRefuses",
                                              "Les changements de ces \xE9l\xE8ves n'ont pas \xE9t\xE9 appliqu\xE9s : ils "
                                              "ont des notes apr\xE8s la date de leur changement de classe.");
    for (uint32_t eleve : refuses) message += "\n" + DonnerNomPrenomEleveDeReference(eleve);
    AfficherMessage(true, message, titre_, kmAlerte, bmOk);
  }
  return 1;
}

// ---------------------------------------------------------------- after a GEP import

std::vector<uint32_t>& ElevesPresentsAvantImport() {
  // Holds student identifiers, not record numbers. The window below reads it when built, and its
  // validation takes out the students it has dealt with.
  static std::vector<uint32_t> eleves;
  return eleves;
}

namespace {
const TFicheMAJElevesPostImportGEP* FicheElevesPostImportGEPOuverte = nullptr;
}  // namespace

const TFicheMAJElevesPostImportGEP* TFicheMAJElevesPostImportGEP::Ouverte() { return FicheElevesPostImportGEPOuverte; }

TFicheMAJElevesPostImportGEP::~TFicheMAJElevesPostImportGEP() {
  // Cleared only when it points to this window, so destroying an older one does not hide a newer
  // one that has taken its place.
  if (FicheElevesPostImportGEPOuverte == this) FicheElevesPostImportGEPOuverte = nullptr;
}

TFicheMAJElevesPostImportGEP::TFicheMAJElevesPostImportGEP(std::vector<std::string> nouveaux)
    : nouveaux_(std::move(nouveaux)) {
  FicheElevesPostImportGEPOuverte = this;
  TTableDomaine& eleves = TableEleve();
  TTableDomaine::TPosition position(eleves);
  for (uint32_t ident : ElevesPresentsAvantImport())
    eleves.SurIdent(ident, [&] {
      // The record number is kept for validation, which reads the student again through it;
      // whether he has data this year is noted now and decides if he can be marked.
      anciens_.push_back({eleves.NumeroCourant(), DonnerNomPrenomEleve(), EleveADesDonneesDeLAnnee()});
      return true;
    });
}

bool TFicheMAJElevesPostImportGEP::MessageElevesEnRouge() const {
  return std::any_of(anciens_.begin(), anciens_.end(), [](const TAncienEleve& a) { return a.AvecDonnees; });
}

void TFicheMAJElevesPostImportGEP::BasculerMarque(size_t ancien) {
  // An index past the end is ignored, and a student with data for the year cannot be marked for
  // deletion.
  if (ancien < anciens_.size() && !anciens_[ancien].AvecDonnees) anciens_[ancien].Marque = !anciens_[ancien].Marque;
}

void TFicheMAJElevesPostImportGEP::BasculerToutesMarques() {
  // If one student is marked, the marks are all cleared; otherwise every student without data is
  // marked.
  const bool marques = std::any_of(anciens_.begin(), anciens_.end(), [](const TAncienEleve& a) { return a.Marque; });
  for (TAncienEleve& a : anciens_) a.Marque = !marques && !a.AvecDonnees;
}

int32_t TFicheMAJElevesPostImportGEP::Valider() {
  TTableDomaine& eleves = TableEleve();
  TTableDomaine::TPosition position(eleves);
  bool gardes = false;
  for (const TAncienEleve& a : anciens_) {
    // Reading the record makes the student current for the calls below. One whose record can no
    // longer be read is skipped.
    if (!a.Marque || !LireArticleXi(eleves.Xi(), a.Eleve)) continue;
    // The identifier comes from the current record, so it is taken out of the list before
    // `SupprimerEleve` runs. A student kept because of new data leaves the list too.
    std::erase(ElevesPresentsAvantImport(), eleves.IdentCourant());
    // Data of the student found since the list was made keep it too.
    if (EleveADesDonneesDeLAnnee())
      gardes = true;
    else
      SupprimerEleve();
  }
  // One message after the loop covers however many students were kept.
  if (gardes) AfficherMessage(true, Traduire("EcnMAJElevesPostImportGEPSuppImpossible"), "", kmAlerte, bmOk);
  return 1;
}

void TFicheMAJElevesPostImportGEP::Imprimer() const {
  if (const auto& imprimer = ServicesChangementsClasse().Imprimer) imprimer("ImportNouveauxElevesGEP");
}

int32_t AfficherTraitementsElevesPostImport(std::vector<std::string> nouveaux) {
  TFicheMAJElevesPostImportGEP fiche(std::move(nouveaux));
  const auto& executer = ServicesChangementsClasse().ExecuterAnciensEleves;
  // Without an installed window the answer is 2 and no student is deleted.
  return executer ? executer(fiche) : 2;
}

bool DemanderImportNouveauxEleves() {
  const auto& demander = ServicesChangementsClasse().DemanderImportNouveauxEleves;
  // With no hook installed the answer is no.
  return demander && demander();
}

KORVALE_ATTEINDRE_CROCHETS(ChangementsClasse_ServicesChangementsClasse, ServicesChangementsClasse())

}  // namespace korvale
