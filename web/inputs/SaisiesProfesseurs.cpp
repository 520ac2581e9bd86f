#include "web/inputs/SaisiesProfesseurs.h"

#include <string>

#include "domain/grades/KorAppreciation.h"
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

void EnregistrerNotesService(TContexteSaisie&, TElementXml) {}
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
