#include "web/inputs/SaisiesProfesseurs.h"

#include <optional>
#include <string>
#include <vector>

#include "domain/grades/KorAppreciation.h"
#include "domain/grades/KorDevoir.h"
#include "domain/grades/KorNote.h"
#include "domain/grades/KorNoteDEleve.h"
#include "domain/reference/KorService.h"
#include "domain/schoollife/KorAbsence.h"
#include "domain/schoollife/KorRetard.h"
#include "domain/structure/KorCours.h"
#include "domain/structure/TableDomaine.h"

namespace korvale::web {

namespace {

uint32_t Reference(const TEntiteXml& entite, TElementXml element, std::string_view nom = NomParDefaut) {
  return LireReference(entite, element, nom).reference;
}

// Deletes the appreciation of that record (protected appreciations would be kept: there are none).
void SupprimerAppreciationDeNumero(uint32_t appreciation) {
  TableAppreciation().SurReference(appreciation, [] { return SupprimerAppreciation(), true; });
}

// One appreciation of kind `genre` from the element's "Appreciation" text: created when missing,
// rewritten when the text is not empty, deleted when it is.
void EnregistrerAppreciation(TElementXml element, int32_t genre) {
  const std::optional<std::string> texte = LireChaine(element, "Appreciation");
  if (!texte) return;
  const uint32_t classe = Reference(entites::Classe, element, "Ressource");
  const uint32_t periode = Reference(entites::Periode, element);
  const uint32_t eleve = genre == 0 ? Reference(entites::Eleve, element) : 0;
  const uint32_t service = genre == 9 ? Reference(entites::Service, element) : 0;
  TTableDomaine::TPosition position(TableAppreciation());
  if (!RechercherAppreciationService(service, eleve, genre, periode, classe))
    CreerAppreciation(eleve, classe, service, *texte, periode, genre);
  else if (!texte->empty())
    ModifierTexteAppreciation(*texte);
  else
    SupprimerAppreciation();
}

// An appreciation record element of the current student, class, service and period.
int32_t AppliquerElementAppreciation(const TContexteSaisie& c, TElementXml e) {
  const uint32_t appreciation = Reference(entites::Appreciation, e, {});
  const int32_t genre = LireGenre(e).value_or(0);
  const std::string texte = LireLibelle(e).value_or("");
  switch (LireEtat(e).value_or(0)) {
    case 1:
      CreerAppreciation(c.eleve, c.classe, c.service, texte, c.periode, genre);
      break;
    case 2:
      if (texte.empty())
        SupprimerAppreciationDeNumero(appreciation);
      else
        TableAppreciation().SurReference(appreciation, [&] { return ModifierTexteAppreciation(texte); });
      break;
    case 3:
      SupprimerAppreciationDeNumero(appreciation);
      break;
    default:
      break;
  }
  return 0;
}

enum TGenreEvenementAppel : int32_t { EvenementAbsence = 12, EvenementRetard = 13, EvenementPunition = 14,
                                     EvenementInfirmerie = 20 };

// An absence changed from the web: the old one takes its end as start, then a new one of the
// student from "PlaceDebut" to "PlaceFin" replaces it. When the new one cannot be created, the
// old absence gets its start back: the change leaves it as it was.
void RemplacerAbsence(const TContexteSaisie& c, uint32_t absence, uint32_t debut, uint32_t fin) {
  TTableDomaine::TPosition position(TableAbsence());
  if (!PositionnerAbsence(absence)) return;
  const uint32_t ancienDebut = AbsenceCourante().PlaceDebut;
  ModifierDebutAbsence(AbsenceCourante().PlaceFin);
  if (CreerAbsenceEleve(c.eleve, debut, fin, 0, 0)) {
    const uint32_t nouvelle = TableAbsence().NumeroCourant();
    const auto& transferer = DonnerServicesSaisiesProfesseurs().TransfererSuivisAbsence;
    if (transferer) transferer(absence, nouvelle);
    SupprimerAbsenceNumero(absence);
  } else if (PositionnerAbsence(absence)) {
    ModifierDebutAbsence(ancienDebut);
  }
}

// One event of the roll call ("Absence" element) of the current student.
int32_t AppliquerEvenementAppel(const TContexteSaisie& c, TElementXml e) {
  const int32_t genre = LireGenre(e).value_or(0);
  const uint8_t etat = LireEtat(e).value_or(0);
  const uint32_t debut = LireEntier(e, "PlaceDebut").value_or(0), fin = LireEntier(e, "PlaceFin").value_or(0);
  const uint32_t professeur = Reference(entites::Professeur, e);
  const int32_t n = LireNumero(e).value_or(0);
  const uint32_t ident = n > 0 ? static_cast<uint32_t>(n) : 0;
  const TServicesSaisiesProfesseurs& s = DonnerServicesSaisiesProfesseurs();
  switch (etat * 100 + genre) {
    case 100 + EvenementAbsence:
      CreerAbsenceEleve(c.eleve, debut, fin, 0, professeur);
      break;
    case 100 + EvenementRetard:
      CreerRetard(c.eleve, debut, 0, professeur, {}, LireEntier(e, "Duree").value_or(0));
      break;
    case 200 + EvenementAbsence:
      if (const uint32_t absence = DonnerReferenceAbsence(ident)) RemplacerAbsence(c, absence, debut, fin);
      break;
    case 300 + EvenementAbsence:
      if (const uint32_t absence = DonnerReferenceAbsence(ident)) SupprimerAbsenceNumero(absence);
      break;
    case 300 + EvenementRetard:
      if (const uint32_t retard = TableRetard().DonnerReference(ident)) SupprimerRetardDeNumero(retard);
      break;
    case 100 + EvenementPunition:
    case 300 + EvenementPunition:
    case 100 + EvenementInfirmerie:
    case 200 + EvenementInfirmerie:
    case 300 + EvenementInfirmerie:
      if (s.AppliquerEvenementAppel) s.AppliquerEvenementAppel(e, c.eleve, etat, genre);
      break;
    default:
      break;
  }
  return 0;
}

// The class lines of an assignment: one per "Classe" of "ListeClasses".
std::vector<TElementServiceDevoir> LignesClasses(TElementXml devoir) {
  std::vector<TElementServiceDevoir> lignes;
  ParcourirNoeudsXml(ChercherNoeudXml(devoir, "ListeClasses"), "Classe", [&](TElementXml e, int32_t) {
    lignes.push_back({Reference(entites::Service, e), Reference(entites::Periode, e, "PeriodePrincipale"),
                      Reference(entites::Periode, e, "PeriodeSecondaire")});
    return 0;
  });
  return lignes;
}

// A new assignment of the current service: every one of its nine values must read, else nothing
// is created. Answers the new assignment, 0 when none.
uint32_t CreerDevoirSaisi(const TContexteSaisie& c, TElementXml e) {
  const std::optional<TDateTime> date = LireDateHeure(e, "Date"), publication = LireDateHeure(e, "DatePublication");
  const std::optional<uint16_t> coefficient = LireNote(e, "Coefficient"), bareme = LireNote(e, "Bareme");
  const std::optional<bool> verrouille = LireBooleen(e, "Verrouille"), bonus = LireBooleen(e, "CommeUnBonus"),
                            note = LireBooleen(e, "CommeUneNote"), sur20 = LireBooleen(e, "RamenerSur20");
  const std::optional<std::string> commentaire = LireChaine(e, "Commentaire");
  if (!date || !publication || !coefficient || !bareme || !verrouille || !bonus || !note || !sur20 || !commentaire)
    return 0;
  TDescriptionDevoir d;
  const auto& groupe = DonnerServicesSaisiesProfesseurs().DonnerServiceGroupe;
  d.Service = groupe ? groupe(c.service) : 0;
  if (!d.Service) d.Service = c.service;
  d.Date = *date;
  d.Coefficient = *coefficient;
  d.Verrouille = *verrouille ? 1 : 0;
  d.Facultatif = *bonus || *note ? 1 : 0;
  d.Bonus = *bonus ? 1 : 0;
  d.Commentaire = *commentaire;
  d.Bareme = *bareme;
  d.RamenerSur20 = *sur20 ? 1 : 0;
  d.DatePublication = *publication;
  TTableDomaine::TPosition position(TableService());
  return CreerDevoirAvecServices(d, LignesClasses(e)) ? TableDevoir().NumeroCourant() : 0;
}

// The present values of an existing assignment, each through its own change.
void ModifierDevoirSaisi(uint32_t devoir, TElementXml e) {
  TableDevoir().SurReference(devoir, [&] {
    if (const auto v = LireDateHeure(e, "Date")) ModifierDateDevoir(*v);
    if (const auto v = LireNote(e, "Coefficient")) ModifierCoefficientDevoir(*v);
    if (const auto v = LireBooleen(e, "Verrouille")) ModifierVerrouillageDevoir(*v ? 1 : 0);
    const auto bonus = LireBooleen(e, "CommeUnBonus"), note = LireBooleen(e, "CommeUneNote");
    if (bonus && note) ModifierFacultatifDevoir(*bonus || *note ? 1 : 0, *bonus ? 1 : 0);
    if (const auto v = LireChaine(e, "Commentaire")) {
      TArticleDevoir article = DevoirCourant();
      article.Commentaire.Ecrire(*v);
      ModifierDevoir(article);
    }
    if (const auto v = LireNote(e, "Bareme")) ModifierBaremeDevoir(*v);
    if (const auto v = LireBooleen(e, "RamenerSur20")) ModifierRamenerSur20Devoir(*v ? 1 : 0);
    if (const auto v = LireDateHeure(e, "DatePublication")) ModifierDatePublicationDevoir(*v);
    const auto& classes = DonnerServicesSaisiesProfesseurs().AffecterClassesDevoir;
    if (classes) classes(devoir, LignesClasses(e));
    return true;
  });
}

// One "Devoir" element, then the grades of its students for the assignment it leaves current.
// When a creation is cancelled there is no current assignment and its grades are not written.
void AppliquerDevoir(TContexteSaisie& c, TElementXml e) {
  c.devoir = Reference(entites::Devoir, e, {});
  switch (LireEtat(e).value_or(0)) {
    case 1:
      c.devoir = CreerDevoirSaisi(c, e);
      break;
    case 2:
      if (c.devoir) ModifierDevoirSaisi(c.devoir, e);
      break;
    case 3:
      TableDevoir().SurReference(c.devoir, [] { return SupprimerDevoirEtNotes(), true; });
      c.devoir = 0;
      break;
    default:
      break;
  }
  if (!c.devoir) return;
  ParcourirNoeudsXml(ChercherNoeudXml(e, "ListeEleves"), "Eleve", [&](TElementXml el, int32_t) {
    const uint32_t eleve = Reference(entites::Eleve, el, {});
    const std::optional<uint16_t> note = LireNote(el, "Note");
    if (!eleve || !note) return 0;
    TTableDomaine::TPosition position(TableNoteDEleve());
    if (!RechercherNoteDEleve(c.devoir, eleve)) {
      if (*note != NOTE_AUCUNE) CreerNoteDEleve(*note, eleve, c.devoir, true);
    } else if (*note == NOTE_AUCUNE) {
      SupprimerNoteDEleve(true);
    } else {
      ModifierValeurNoteDEleve(*note, true);
    }
    return 0;
  });
}

}  // namespace

TServicesSaisiesProfesseurs& DonnerServicesSaisiesProfesseurs() {
  static TServicesSaisiesProfesseurs services;
  return services;
}

void EnregistrerAppreciationsEleves(TContexteSaisie&, TElementXml racine) { EnregistrerAppreciation(racine, 0); }

void EnregistrerAppreciationsProfesseur(TContexteSaisie& c, TElementXml racine) {
  c.professeur = Reference(entites::Professeur, racine);
  c.periode = Reference(entites::Periode, racine);
  EnregistrerAppreciation(racine, 9);
  ParcourirNoeudsXml(racine, "Eleve", [&](TElementXml eleve, int32_t) {
    c.eleve = Reference(entites::Eleve, eleve, {});
    c.service = Reference(entites::Service, eleve);
    c.classe = Reference(entites::Classe, eleve);
    return ParcourirNoeudsXml(eleve, "Appreciation", [&](TElementXml e, int32_t) { return AppliquerElementAppreciation(c, e); });
  });
}

void EnregistrerAppreciationsClasse(TContexteSaisie& c, TElementXml racine) {
  c.professeur = Reference(entites::Professeur, racine);
  c.periode = Reference(entites::Periode, racine);
  c.classe = Reference(entites::Classe, racine);
  c.service = 0;
  ParcourirNoeudsXml(racine, "Eleve", [&](TElementXml eleve, int32_t) {
    c.eleve = Reference(entites::Eleve, eleve, {});
    return AppliquerElementAppreciation(c, ChercherNoeudXml(eleve, "Appreciation"));
  });
}

void EnregistrerNotesService(TContexteSaisie& c, TElementXml racine) {
  c.service = Reference(entites::Service, racine);
  c.periode = Reference(entites::Periode, racine);
  if (!c.service) return;
  const TServicesSaisiesProfesseurs& s = DonnerServicesSaisiesProfesseurs();
  const TElementXml parametres = ChercherNoeudXml(racine, "Service");
  if (LireEtat(parametres).value_or(0) == 2 && s.AppliquerParametresService)
    s.AppliquerParametresService(parametres, c.service, c.periode);
  ParcourirNoeudsXml(ChercherNoeudXml(racine, "ListeEleves"), "Eleve", [&](TElementXml e, int32_t) {
    const uint32_t eleve = Reference(entites::Eleve, e, {});
    const std::optional<uint16_t> valeur = LireNote(e, "BonusMalus");
    if (eleve && valeur && s.AffecterBonusMalusEleve) s.AffecterBonusMalusEleve(eleve, c.service, c.periode, *valeur);
    return 0;
  });
  ParcourirNoeudsXml(ChercherNoeudXml(racine, "ListeDevoirs"), "Devoir", [&](TElementXml e, int32_t) {
    AppliquerDevoir(c, e);
    return 0;
  });
}
void EnregistrerCahierDeTextes(TContexteSaisie&, TElementXml) {}
void EnregistrerAppel(TContexteSaisie& c, TElementXml racine) {
  if (ExisteNoeudXml(racine, "Cours")) {
    c.cours = Reference(entites::Cours, racine);
    const uint32_t semaine = LireEntier(racine, "NumeroSemaine").value_or(0);
    const bool appelFait = LireBooleen(racine, "AppelFait").value_or(false);
    TableCours().SurReference(c.cours, [&] {
      const int32_t s = static_cast<int32_t>(semaine);
      if (EstSemaineAppelCours(s) != appelFait) ModifierSemaineAppelCours(s);
      return true;
    });
  }
  const TElementXml liste = ChercherNoeudXml(racine, "ListeEleves");
  ParcourirNoeudsXml(liste, "Eleve", [&](TElementXml eleve, int32_t) {
    c.eleve = Reference(entites::Eleve, eleve, {});
    ParcourirNoeudsXml(ChercherNoeudXml(eleve, "ListeAbsences"), "Absence",
                       [&](TElementXml e, int32_t) { return AppliquerEvenementAppel(c, e); });
    if (c.eleve) FusionnerAbsencesEleve(c.eleve);
    return 0;
  });
}
void EnregistrerAppreciationStage(TContexteSaisie&, TElementXml) {}
void EnregistrerEvaluationsPilier(TContexteSaisie&, TElementXml) {}
void ValiderPilierLangueVivante(TContexteSaisie&, TElementXml) {}

}  // namespace korvale::web
