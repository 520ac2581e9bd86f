#include "web/inputs/SaisiesProfesseurs.h"

#include <optional>
#include <string>
#include <vector>

#include "domain/competences/KorPilierDeCompetence.h"
#include "domain/competences/KorRelationEleveCompetence.h"
#include "domain/competences/KorRelationElevePilierDeCompetence.h"
#include "domain/competences/OrdresKor_RelationsPiliers.h"
#include "domain/competences/TraitementsKor_RelationsPiliers.h"
#include "domain/grades/KorAppreciation.h"
#include "domain/grades/KorDevoir.h"
#include "domain/grades/KorNote.h"
#include "domain/grades/KorNoteDEleve.h"
#include "domain/orientation/homework/KorCategorieCahierDeTexte.h"
#include "domain/orientation/homework/KorContenuDeCours.h"
#include "domain/orientation/homework/KorDocumentJoint.h"
#include "domain/orientation/homework/KorLienDocumentJoint.h"
#include "domain/orientation/homework/KorModeleTravailAFaire.h"
#include "domain/orientation/homework/KorTravailAFaire.h"
#include "domain/orientation/internships/KorRelationStageMaitreDeStage.h"
#include "domain/grades/KorCoefficient.h"
#include "domain/reference/KorParametresBase.h"
#include "domain/reference/KorPeriode.h"
#include "domain/reference/KorRelationEleveService.h"
#include "domain/reference/KorRelationPeriodeService.h"
#include "domain/reference/KorServiceOperations.h"
#include "domain/reference/KorService.h"
#include "domain/reference/KorTexteLong.h"
#include "domain/structure/KorProfesseur.h"
#include "web/inputs/FichierDocumentJoint.h"
#include "domain/schoollife/KorAbsence.h"
#include "domain/schoollife/KorNaturePunition.h"
#include "domain/schoollife/KorPassageInfirmerie.h"
#include "domain/schoollife/KorPunition.h"
#include "domain/schoollife/KorSuivi.h"
#include "domain/reference/KorPlacesGrille.h"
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
    CopierSuivisAbsence(absence, nouvelle);  // the old absence's own go with it
    SupprimerAbsenceNumero(absence);
  } else if (PositionnerAbsence(absence)) {
    ModifierDebutAbsence(ancienDebut);
  }
}

// The return time and the companion of the current infirmary visit ("Commentaire" is not kept).
void ModifierVisiteCourante(TElementXml e) {
  if (const std::optional<TDateTime> retour = LireDateHeure(e, "DateFin")) ModifierHeureRetourPassageInfirmerie(*retour);
  ModifierAccompagnateurPassageInfirmerie(Reference(entites::Eleve, e, "Accompagnateur"));
}

// A punishment of the roll call: the first nature of kind 0, from the start place for the places
// up to the end one, dated by its start place; nothing when the base has no such nature.
void CreerPunitionAppel(uint32_t eleve, uint32_t debut, uint32_t fin, uint32_t motif) {
  TArticlePunition p{};
  p.NumeroNaturePunition = DonnerNaturePunitionDuGenre(0);
  if (p.NumeroNaturePunition == 0) return;
  p.NumeroEleve = eleve;
  p.PlaceExclusion = int32_t(debut);
  p.DureePunition = int32_t(fin) - int32_t(debut) + 1;
  p.DateDemande = DonnerDateDePlace(int32_t(debut));
  p.NumeroObjetDossier = motif;
  TTableDomaine::TPosition position(TablePunition());
  CreerPunition(p, false, 0);
}

// One event of the roll call ("Absence" element) of the current student.
int32_t AppliquerEvenementAppel(const TContexteSaisie& c, TElementXml e) {
  const int32_t genre = LireGenre(e).value_or(0);
  const uint8_t etat = LireEtat(e).value_or(0);
  const uint32_t debut = LireEntier(e, "PlaceDebut").value_or(0), fin = LireEntier(e, "PlaceFin").value_or(0);
  const uint32_t professeur = Reference(entites::Professeur, e);
  const int32_t n = LireNumero(e).value_or(0);
  const uint32_t ident = n > 0 ? static_cast<uint32_t>(n) : 0;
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
    case 100 + EvenementInfirmerie: {
      const std::optional<TDateTime> depart = LireDateHeure(e, "DateDebut");
      TTableDomaine::TPosition position(TablePassageInfirmerie());
      if (depart && CreerPassageInfirmerie(c.eleve, *depart)) ModifierVisiteCourante(e);
      break;
    }
    case 200 + EvenementInfirmerie:
      TablePassageInfirmerie().SurReference(DonnerReferencePassageInfirmerie(ident), [&] {
        if (const std::optional<TDateTime> depart = LireDateHeure(e, "DateDebut"))
          ModifierHeureDepartPassageInfirmerie(false, *depart);
        return ModifierVisiteCourante(e), true;
      });
      break;
    case 300 + EvenementInfirmerie:
      if (const uint32_t passage = DonnerReferencePassageInfirmerie(ident)) SupprimerPassageInfirmerieDeReference(passage);
      break;
    case 100 + EvenementPunition:
      CreerPunitionAppel(c.eleve, debut, fin, Reference(entites::ObjetDossier, e, "Motif"));
      break;
    case 300 + EvenementPunition:
      if (const uint32_t punition = DonnerReferencePunition(ident)) SupprimerPunitionDeNumero(punition, false, 0);
      break;
    default:
      break;
  }
  return 0;
}

// The group service of a class service that has one, else the service itself.
uint32_t ServiceOuSonGroupe(uint32_t service) {
  TTableDomaine::TPosition position(TableService());
  uint32_t groupe = 0;
  TableService().SurReference(service, [&] {
    if (PositionnerServiceDeGroupeCorrespondant()) groupe = TableService().NumeroCourant();
    return true;
  });
  return groupe ? groupe : service;
}

// The fields of a period-service relation an input may set, in the order they are applied.
struct TChampRelationSaisi {
  const char* nom;
  enum { Note, Booleen, Octet } genre;
  bool (*modifierOctet)(uint8_t);
  bool (*modifierNote)(uint16_t);
};
constexpr TChampRelationSaisi CHAMPS_RELATION_PERIODE_SERVICE[] = {
    {"Coefficient", TChampRelationSaisi::Note, nullptr, ModifierCoefficientSousServiceRelationPeriodeService},
    {"MoyenneParSousMatiere", TChampRelationSaisi::Booleen, ModifierMoyenneDesSousServicesRelationPeriodeService, nullptr},
    {"MoyenneBulletinSurClasse", TChampRelationSaisi::Booleen, ModifierReferenceElevesMemeClasseRelationPeriodeService,
     nullptr},
    {"AvecBonusMalus", TChampRelationSaisi::Booleen, ModifierPrendreEnCompteBonusRelationPeriodeService, nullptr},
    {"AvecDevoirSupMoy", TChampRelationSaisi::Booleen, ModifierDevoirsOptionnelsRelationPeriodeService, nullptr},
    {"PonderationNotePlusHaute", TChampRelationSaisi::Note, nullptr, ModifierCoefficientMeilleureNoteRelationPeriodeService},
    {"PonderationNotePlusBasse", TChampRelationSaisi::Note, nullptr, ModifierCoefficientMoinsBonneNoteRelationPeriodeService},
    {"ArrondiEleve", TChampRelationSaisi::Octet, ModifierArrondiEleveRelationPeriodeService, nullptr},
    {"ArrondiClasse", TChampRelationSaisi::Octet, ModifierArrondiClasseRelationPeriodeService, nullptr}};

// The parameters of a service for the period (the child "Service" with "E" 2): its general
// coefficient, its optional flag, then each present field of its period-service relation (a
// class service's relation is its group service's when it has one).
void AppliquerParametresService(TElementXml e, uint32_t service, uint32_t periode) {
  if (const auto v = LireNote(e, "CoefficientGeneral")) {
    TDescriptionPeriode p;
    p.Genre = 2;
    p.NumeroPeriode = periode;
    ModifierCoefficientGeneralService(service, *v, p);
  }
  if (const auto v = LireBooleen(e, "Facultatif")) {
    TListeNumerosLocale liste;
    AjouterDansListeNumeros(service, liste.liste);
    ModifierFacultatifServices(liste.liste, *v ? 1 : 0);
  }
  TTableDomaine::TPosition relations(TableRelationPeriodeService());
  if (!RechercherRelationPeriodeService(periode, ServiceOuSonGroupe(service))) return;
  for (const TChampRelationSaisi& champ : CHAMPS_RELATION_PERIODE_SERVICE) {
    if (champ.genre == TChampRelationSaisi::Note) {
      if (const auto v = LireNote(e, champ.nom)) champ.modifierNote(*v);
    } else if (champ.genre == TChampRelationSaisi::Booleen) {
      if (const auto v = LireBooleen(e, champ.nom)) champ.modifierOctet(*v ? 1 : 0);
    } else if (const auto v = LireOctet(e, champ.nom)) {
      champ.modifierOctet(*v);
    }
  }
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
  d.Service = ServiceOuSonGroupe(c.service);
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
    AffecterClassesDevoir(devoir, LignesClasses(e));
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

// ---- Homework book ----

// The temporary number of the element becomes the ident of the record just created.
// A record element of the lists the homework book creates in (categories, documents,
// templates): "E" 1 creates, and the element's temporary number then names the new record; 2
// changes the record of its "N"; 3 deletes that record. The table's position is kept.
template <class Creer, class Modifier, class Supprimer>
int32_t AppliquerElementCree(TContexteSaisie& c, TElementXml e, TTableDomaine& table, const TEntiteXml& entite,
                             Creer creer, Modifier modifier, Supprimer supprimer) {
  const uint32_t numero = Reference(entite, e, {});
  switch (LireEtat(e).value_or(0)) {
    case 1:
      if (creer())
        if (const std::optional<int32_t> n = LireNumero(e))
          c.correspondances.Ajouter(*n, static_cast<int32_t>(table.IdentCourant()));
      break;
    case 2:
      table.SurReference(numero, modifier);
      break;
    case 3:
      table.SurReference(numero, [&] { return supprimer(), true; });
      break;
    default:
      break;
  }
  return 0;
}

int32_t AppliquerCategorie(TContexteSaisie& c, TElementXml e) {
  const std::string libelle = LireLibelle(e).value_or("").substr(0, 150);
  return AppliquerElementCree(
      c, e, TableCategorieCahierDeTexte(), entites::Categorie, [&] { return CreerCategorie(libelle); },
      [&] { return ModifierCategorieCourante(libelle); }, SupprimerCategorieCourante);
}

int32_t AppliquerModele(TContexteSaisie& c, TElementXml e) {
  const std::string texte = LireLibelle(e).value_or("");
  return AppliquerElementCree(
      c, e, TableModeleTravailAFaire(), entites::Modele,
      [&] { return CreerModeleTravailAFaire(c.professeur, texte, static_cast<uint8_t>(LireGenre(e).value_or(0))); },
      [&] { return ModifierModeleTravailAFaireCourant(texte.substr(0, 200)); }, SupprimerModeleTravailAFaireCourant);
}

// A document of the teacher. Its file is looked for only under the teacher's own folder, by a
// bare name made of the label and the extension of "NomFichier": any other name is refused
// before the disk is touched.
int32_t AppliquerDocumentJoint(TContexteSaisie& c, TElementXml e) {
  const std::string libelle = LireLibelle(e).value_or("");
  const auto creer = [&] {
    const std::string adresse = LireChaine(e, "NomFichier").value_or("");
    const std::string extension = DonnerExtensionAdresse(adresse);
    if (!c.professeur || !EstNomDocumentJointPermis(libelle, extension)) return false;
    const std::string fichier =
        DonnerRepertoireDocumentsJoints(TableProfesseur().DonnerIdent(c.professeur), true) + libelle + extension;
    const TInfosFichierDocument infos = DonnerInfosFichierDocument(fichier);
    return CreerDocumentJoint(c.professeur, adresse, libelle, infos.empreinte, infos.taille, MaintenantCalendrier(),
                              static_cast<uint8_t>(LireGenre(e).value_or(0)));
  };
  // A new file: the address names it in the teacher's folder, its information is measured there.
  const auto modifier = [&] {
    if (ModifierLibellePublieDocumentJointCourant(libelle) != 0) return false;
    const std::string adresse = LireChaine(e, "NomFichier").value_or("");
    if (adresse.empty() || !c.professeur) return true;
    const std::string extension = DonnerExtensionAdresse(adresse);
    if (!EstNomDocumentJointPermis(libelle, extension)) return true;
    const uint32_t professeur = TableProfesseur().DonnerIdent(c.professeur);
    const TInfosFichierDocument infos =
        DonnerInfosFichierDocument(DonnerRepertoireDocumentsJoints(professeur, true) + libelle + extension);
    return ModifierAdressePhysiqueDocumentJointCourant(DonnerRepertoireDocumentsJoints(professeur, false) + libelle +
                                                       extension) &&
           ModiferInfosFichierDuDocumentJointCourant(MaintenantCalendrier(), infos.taille, infos.empreinte);
  };
  return AppliquerElementCree(c, e, TableDocumentJoint(), entites::PieceJointe, creer, modifier,
                              SupprimerDocumentJointCourant);
}

// A document linked to (1) or unlinked from (3) the content and homework in `liens`.
int32_t AppliquerLienDocument(TElementXml e, const uint32_t (&liens)[2]) {
  const uint32_t document = Reference(entites::PieceJointe, e, {});
  switch (LireEtat(e).value_or(0)) {
    case 1:
      CreerLienDocumentJoint(document, liens[1], liens[0]);
      break;
    case 3: {
      TTableDomaine::TPosition position(TableLienDocumentJoint());
      if (RechercherLienDocumentTravailContenu(document, liens[1], liens[0])) SupprimerLienDocumentJointCourant();
      break;
    }
    default:
      break;
  }
  return 0;
}

void AppliquerLiensDocuments(TElementXml parent, const uint32_t (&liens)[2]) {
  ParcourirNoeudsXml(ChercherNoeudXml(parent, "ListeDocumentsJoints"), "DocumentJoint",
                     [&](TElementXml e, int32_t) { return AppliquerLienDocument(e, liens); });
}

int32_t AppliquerTravail(TElementXml e, uint32_t (&liens)[2]) {
  liens[1] = Reference(entites::TravailAFaire, e, {});
  const std::string texte = LireLibelle(e).value_or("");
  switch (LireEtat(e).value_or(0)) {
    case 1:
      // The due date must read; the homework of "N" stays in the links when it does not.
      if (const std::optional<TDateTime> date = LireDateHeure(e, "Date"))
        if (CreerTravailAFaire(texte, static_cast<uint8_t>(LireGenre(e).value_or(0)), liens[0], *date))
          liens[1] = TableTravailAFaire().NumeroCourant();
      break;
    case 2:
      TableTravailAFaire().SurReference(liens[1], [&] {
        ModifierTexteTravailAFaireCourant(texte);
        if (const std::optional<TDateTime> date = LireDateHeure(e, "Date")) ModifierDateTravailAFaireCourant(*date);
        return true;
      });
      break;
    case 3:
      TableTravailAFaire().SurReference(liens[1], [] { return SupprimerTravailAFaireCourant(), true; });
      break;
    default:
      break;
  }
  AppliquerLiensDocuments(e, liens);
  return 0;
}

// A course content of the current course and week: deleted, or found (created when missing)
// and written, then its documents and homework.
int32_t AppliquerContenu(const TContexteSaisie& c, TElementXml e) {
  if (LireEtat(e).value_or(0) == 3) {
    SupprimerContenuDeCoursParNumero(Reference(entites::CahierDeTextes, e, {}));
    return 0;
  }
  const bool publie = LireBooleen(e, "Publie").value_or(false);
  const std::string titre = LireLibelle(e).value_or("");
  const uint32_t categorie = Reference(entites::Categorie, e);
  const std::string descriptif = LireChaine(e, "Descriptif").value_or("");
  TypeDomaineHebdomadaire semaine{};
  semaine.Ajouter(static_cast<int32_t>(c.semaine));
  TTableDomaine::TPosition position(TableContenuDeCours());
  if (!RechercherContenuDeCours(c.cours, semaine) && !CreerContenuDeCours(titre, c.cours, semaine)) return 0;
  const uint32_t contenu = TableContenuDeCours().NumeroCourant();
  ModifierPublieContenuDeCoursCourant(publie ? 1 : 0);
  ModifierTitreContenuDeCoursCourant(titre);
  ModifierCategorieContenuDeCoursCourant(categorie);
  ModifierTexteContenuDeCoursCourant(AffecterTexteLong(ContenuDeCoursCourant().Texte, descriptif));
  uint32_t liens[2] = {contenu, 0};
  AppliquerLiensDocuments(e, liens);
  ParcourirNoeudsXml(ChercherNoeudXml(e, "ListeTravauxAFaire"), "TravailAFaire", [&](TElementXml t, int32_t) {
    uint32_t liensTravail[2] = {contenu, 0};
    return AppliquerTravail(t, liensTravail);
  });
  return 0;
}

}  // namespace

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
  TTableDomaine::TPosition positionService(TableService());
  const TElementXml parametres = ChercherNoeudXml(racine, "Service");
  if (LireEtat(parametres).value_or(0) == 2) AppliquerParametresService(parametres, c.service, c.periode);
  ParcourirNoeudsXml(ChercherNoeudXml(racine, "ListeEleves"), "Eleve", [&](TElementXml e, int32_t) {
    const uint32_t eleve = Reference(entites::Eleve, e, {});
    const std::optional<uint16_t> valeur = LireNote(e, "BonusMalus");
    if (eleve && valeur) DefinirBonusEleveServicePeriode(eleve, c.service, *valeur, c.periode);
    return 0;
  });
  ParcourirNoeudsXml(ChercherNoeudXml(racine, "ListeDevoirs"), "Devoir", [&](TElementXml e, int32_t) {
    AppliquerDevoir(c, e);
    return 0;
  });
}
void EnregistrerCahierDeTextes(TContexteSaisie& c, TElementXml racine) {
  c.professeur = Reference(entites::Professeur, racine);
  c.cours = Reference(entites::Cours, racine);
  c.semaine = LireEntier(racine, "NumeroSemaine").value_or(0);
  ParcourirNoeudsXml(ChercherNoeudXml(racine, "ListeCategories"), "Categorie",
                     [&](TElementXml e, int32_t) { return AppliquerCategorie(c, e); });
  ParcourirNoeudsXml(ChercherNoeudXml(racine, "ListeDocumentsJoints"), "DocumentJoint",
                     [&](TElementXml e, int32_t) { return AppliquerDocumentJoint(c, e); });
  ParcourirNoeudsXml(ChercherNoeudXml(racine, "ListeModeles"), "Modele",
                     [&](TElementXml e, int32_t) { return AppliquerModele(c, e); });
  // The records created above are named by their temporary numbers in what follows.
  xmlNode* contenus = const_cast<xmlNode*>(ChercherNoeudXml(racine, "ListeCahierDeTextes"));
  c.correspondances.RemplacerNumeros(contenus);
  c.correspondances.Liberer();
  ParcourirNoeudsXml(contenus, "CahierDeTextes", [&](TElementXml e, int32_t) { return AppliquerContenu(c, e); });
}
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
void EnregistrerAppreciationStage(TContexteSaisie&, TElementXml racine) {
  const uint32_t stage = Reference(entites::Stage, racine), maitre = Reference(entites::MaitreDeStage, racine);
  const std::optional<std::string> appreciation = LireChaine(racine, "Appreciation");
  // Only a master linked to the internship gives it an appreciation.
  if (stage && maitre && appreciation && PositionnerRelationStageMaitreDeStage(stage, maitre))
    ModifierAppreciationRelationStageMaitreDeStage(RelationStageMaitreDeStageCourante().NumeroAppreciation,
                                                   *appreciation);
}

void EnregistrerEvaluationsPilier(TContexteSaisie& c, TElementXml racine) {
  c.professeur = Reference(entites::Professeur, racine);
  const uint32_t pilier = Reference(entites::Pilier, racine);
  c.eleve = Reference(entites::Eleve, racine);
  const TElementXml elementPilier = ChercherNoeudXml(racine, "Pilier");
  const uint32_t relation = TRelationElevePilierDeCompetence::Rechercher(c.eleve, pilier);
  if (!relation) return;
  // The web teacher enters only what his competence page lets him: a pillar his rights profile
  // allows, for a student he evaluates on it; otherwise nothing is sent.
  using R = TRelationElevePilierDeCompetence;
  if (!R::ProfesseurAutoriseSurPilier(c.professeur, pilier) ||
      !R::ProfesseurEvalueEleveSurPilier(c.eleve, c.professeur, pilier))
    return;
  const auto evaluation = static_cast<uint8_t>(LireEntier(elementPilier, "GenreEvaluation").value_or(0));
  const std::string observation = LireChaine(elementPilier, "Observations").value_or("");
  TArticleRelationElevePilierDeCompetence article;
  TRelationElevePilierDeCompetence::Lire(relation, article);
  if (TRelationElevePilierDeCompetence::DonnerObservation(relation, false) != observation)
    ModifierObservationRelationElevePilierDeCompetence(relation, observation);
  if (article.Evaluation != evaluation) ModifierEvaluationRelationElevePilierDeCompetence(relation, evaluation);
  const bool b2i = TParametragePilierDeCompetence::EstPilierB2I(pilier);
  ParcourirNoeudsXml(elementPilier, "Element", [&](TElementXml element, int32_t) {
    return ParcourirNoeudsXml(element, "Competence", [&](TElementXml competence, int32_t) {
      const uint32_t numero = Reference(entites::Competence, competence, {});
      return ParcourirNoeudsXml(competence, "Periode", [&](TElementXml periode, int32_t) {
        const auto genre = static_cast<uint8_t>(LireEntier(periode, "GenreEvaluation").value_or(0));
        if (b2i)
          ValiderCompetencesEleve(c.eleve, {numero}, c.professeur, genre, LireDateHeure(periode, "Date").value_or(0));
        else
          EvaluerCompetencesEleve(c.eleve, {numero}, Reference(entites::Periode, periode, {}), genre);
        return 0;
      });
    });
  });
}

void ValiderPilierLangueVivante(TContexteSaisie& c, TElementXml racine) {
  c.service = Reference(entites::Service, racine);
  c.eleve = Reference(entites::Eleve, racine);
  const uint32_t relation =
      TRelationElevePilierDeCompetence::Rechercher(c.eleve, TParametragePilierDeCompetence::DonnerPilierLVEA2());
  if (relation && !TRelationElevePilierDeCompetence::AUneCompetenceEvaluee(relation))
    ModifierServiceRelationElevePilierDeCompetence(relation, c.service);
}

}  // namespace korvale::web
