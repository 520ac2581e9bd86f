/*
 * Builds the data behind an administration screen: lists of groups with their users, boxes of
 * rights, and the on/off state of each right's button. Lines are read from the user tables, sorted
 * and then found again by 1-based rank. Rights come from one static table whose rows name the
 * rights they require and the rights they switch off. A panel answers a button's state from that
 * table, and a click passes the editable test before it changes a right and runs down the cascade.
 * Box numbers and button numbers are positions in the static tables, so reordering a table
 * renumbers everything that refers to it. The last functions check and tidy typed entries.
 */
#include "screens/server/KorAffAdmin.h"

#include <algorithm>
#include <cctype>

#include "database/xi/Xi.h"
#include "users/BaseUtilisateurs.h"
#include "users/UtilisateursParDefaut.h"

namespace korvale {

// --- Lines ------------------------------------------------------------------------------------

uint8_t DonnerTypeListeAdministration(int32_t tag) {
  // A tag outside the three lists gives 0 rather than an error. This is not the exact reverse of
  // DonnerListeDuGenre, which sends several kinds to the modification list.
  switch (tag) {
    case ListeAdminModif: return GG_Modification;
    case ListeAdminConsult: return GG_Consultation;
    case ListeAdminAutreAcces: return GG_SaisieAbsence;
    default: return 0;
  }
}

// The modification list is the fallback, so a group of the administration kind, or of a kind not
// tested here, still lands in a list instead of disappearing from the screen.
int32_t DonnerListeDuGenre(uint8_t genre) {
  if (genre == GG_Consultation) return ListeAdminConsult;
  if (genre == GG_SaisieAbsence) return ListeAdminAutreAcces;
  return ListeAdminModif;
}

uint32_t TLignesListe::DonnerRang(bool utilisateur, uint32_t element) const {
  // Group and user numbers come from different tables and can be equal, so the number alone does
  // not identify a line; the user flag has to match too. The index is shifted by one so that 0 can
  // mean "not found".
  for (size_t i = 0; i < Lignes.size(); ++i)
    if ((Lignes[i].EstUtilisateur != 0) == utilisateur && Lignes[i].Element == element) return static_cast<uint32_t>(i + 1);
  return 0;
}

const TLigneAdministration* TLignesListe::DonnerLigne(uint32_t rang) const {
  // Accepts the ranks DonnerRang returns: with three lines, 1 to 3 are valid, while 0 and 4 give a
  // null pointer. The pointer refers into the vector, so it must not be kept across a change of
  // Lignes.
  return rang >= 1 && rang <= Lignes.size() ? &Lignes[rang - 1] : nullptr;
}

namespace {

// The display order: sort class descending, group rank, group line before user lines, element rank.
bool AvantEnAffichage(const TLigneAdministration& a, const TLigneAdministration& b) {
  // A group's line and its users' lines carry the same group rank, which keeps them together; the
  // flag then puts the group first, as 0 sorts before 1. For group rank 2 with users of ranks 5
  // and 3, the order is the group, user 3, user 5.
  if (a.ClasseTri != b.ClasseTri) return a.ClasseTri > b.ClasseTri;
  if (a.RangGroupe != b.RangGroupe) return a.RangGroupe < b.RangGroupe;
  if (a.EstUtilisateur != b.EstUtilisateur) return a.EstUtilisateur < b.EstUtilisateur;
  return a.RangElement < b.RangElement;
}

}  // namespace

// Two passes fill the lists, one line for each group and then one for each user kept. Users are
// simply appended after all the groups, and only the final sort brings them under their own group.
TLignesAdministration CalculerLignesAdministration() {
  TLignesAdministration resultat;
  TTablesUtilisateurs& t = DonnerTablesUtilisateurs();
  // Without the users or the groups table the result is returned with its lists still empty,
  // before any cursor is touched.
  if (!t.Utilisateurs || !t.Groupes) return resultat;
  // The guards are created before the walks, because the walks and the lookups below work on the
  // tables' current records.
  TGardePositionXi gu(t.Utilisateurs), gg(t.Groupes);
  TGardePositionXi ga(t.Affectations);
  ParcourirGroupes([&] {
    const uint32_t numero = DonnerNumeroCourantXi(t.Groupes);
    const uint32_t rang = DonnerPositionArticleXi(t.Groupes, numero, CleGroupeNom);
    // A group line uses the group as its own element: number and name rank appear twice, and the
    // closing 0 marks it as a group. The list is chosen from the kind of the current group.
    resultat.DeListe(DonnerListeDuGenre(DonnerGroupeCourant().Genre)).Lignes.push_back({1, numero, rang, numero, rang, 0});
    return false;
  });
  // The default profile is resolved once, before the walk, since the same number serves every
  // user.
  const uint32_t profil = DonnerIdentProfilRadirir(NomProfilParDefaut);
  ParcourirUtilisateurs([&] {
    const TypeUtilisateur& u = DonnerUtilisateurCourant();
    const std::string code = u.Code.Lire();
    // The accounts with these two codes get no line in any list.
    if (code == CodeInvite || code == CodeENT) return false;
    const uint32_t numeroUtilisateur = DonnerNumeroCourantXi(t.Utilisateurs);
    // This guard is renewed for each user because the next call is used for the group record it
    // leaves current: the group number and kind are read from that record just after. A user
    // without a group in the default profile is skipped.
    TGardePositionXi groupes(t.Groupes);
    if (!DonnerGroupeUtilisateurPourProfil(profil)) return false;
    const uint32_t groupe = DonnerNumeroCourantXi(t.Groupes);
    // The list is chosen from the kind of the user's group, not from the user, so the user lands
    // in the same list as the group's own line. The group's number and rank are repeated here to
    // let the sort attach the user to it.
    resultat.DeListe(DonnerListeDuGenre(DonnerGroupeCourant().Genre))
        .Lignes.push_back({1, groupe, DonnerPositionArticleXi(t.Groupes, groupe, CleGroupeNom), numeroUtilisateur,
                           DonnerPositionArticleXi(t.Utilisateurs, numeroUtilisateur, CleUtilCode), 1});
    return false;
  });
  // Each list is sorted separately; lines that compare equal keep the order in which the passes
  // added them.
  for (TLignesListe& l : resultat.Listes) std::stable_sort(l.Lignes.begin(), l.Lignes.end(), AvantEnAffichage);
  return resultat;
}

// --- Categories -------------------------------------------------------------------------------

namespace {

// Each mask has one bit per kind of group, at the position given by the kind's value; test it with
// `1 << genre`, not by comparing it with the kind. GBServices is the only box below that uses the
// mask combining modification and consultation.
constexpr uint8_t M = 1 << GG_Administration | 1 << GG_Modification;
constexpr uint8_t MC = M | 1 << GG_Consultation;
constexpr uint8_t C = 1 << GG_Consultation;
constexpr uint8_t A = 1 << GG_SaisieAbsence;

}  // namespace

const std::vector<TBoiteDroits>& DonnerBoitesDroits() {
  // A box's position here is its category number, from 0 to 25. The buttons' Boite field, the
  // display order, the category names and the offered categories all use that number, so an entry
  // inserted in the middle would shift the meaning of all of them. Boxes 17 to 24 are for
  // consultation and box 25 for absence entry.
  static const std::vector<TBoiteDroits> boites = {
      {"GBEleves", M, "EcnAdminGBEleves", "Elèves", "  "},
      {"GBProfesseurs", M, "", "Professeurs", ""},
      {"GBPersonnels", M, "", "Personnels", ""},
      {"GBServices", MC, "EcnAdminServices", "Services", "  "},
      {"GBCahierDeTexte", M, "EcnAdminCahierDeTextes", "Cahier de textes", ""},
      {"GBNotesResultats", M, "EcnAdminDonneesNotesResultats", "Notes et résultats", "  "},
      {"GBBulletins", M, "EcnAdminBulletins", "Bulletins", "  "},
      {"GBOrientation", M, "EcnAdminOrientation", "Orientation", "  "},
      {"GBConseilDeClasse", M, "EcnAdminConseilsDeClasse", "Conseils de classe", "<"},
      {"GBAbsence", M, "EcnAdminAbsence", "Absences et retards", "  "},
      {"GBPunition", M, "EcnAdminPunition", "Punitions", "  "},
      {"GBSanction", M, "EcnAdminSanction", "Sanctions", "  "},
      {"GBStage", M, "EcnAdminStages", "Stages", "<"},
      {"GBInternet", M, "EcnAdminInternet", "Internet", "  "},
      {"GBCourrier", M, "EcnAdminCourrier", "Courriers", "  "},
      {"GBKorvaleNet", M, "", "Korvale.net", ""},
      {"GBImport", M, "", "Import / Export", ""},
      {"GBElevesConsult", C, "EcnAdminGBEleves", "Elèves", "  "},
      {"GBCahierDeTexteConsult", C, "EcnAdminCahierDeTextes", "Cahier de textes", ""},
      {"GBNotesResultatsConsult", C, "EcnAdminDonneesNotesResultats", "Notes et résultats", "  "},
      {"GBBulletinsConsult", C, "EcnAdminBulletins", "Bulletins", "  "},
      {"GBOrientationConsult", C, "EcnAdminOrientation", "Orientation", "  "},
      {"GBAbsenceConsult", C, "EcnAdminAbsence", "Absences et retards", "  "},
      {"GBPunitionConsult", C, "EcnAdminPunitionConsult", "Punitions", "  "},
      {"GBSanctionConsult", C, "EcnAdminSanctionConsult", "Sanctions", "  "},
      {"GBAutresAcces", A, "EcnAdminAutresAcces", "Saisie des absences et retards", "  "},
  };
  return boites;
}

const std::vector<uint8_t>& DonnerOrdreBoitesDroits() {
  // A permutation of the 26 box numbers, each present once; a box added to the table needs its
  // number here as well. Most consultation boxes come right after their modification counterpart,
  // such as 5 then 19 or 9 then 22, while 17 waits until after 1 and 2.
  static const std::vector<uint8_t> ordre = {0, 1, 2, 17, 3, 5, 19, 6, 20, 4, 18, 9, 22,
                                             10, 23, 11, 24, 14, 7, 21, 25, 13, 16, 15, 8, 12};
  return ordre;
}

// Names follow the category numbers, so their order must match the boxes. The array must also hold
// as many names as NombreCategoriesDroits: a missing one would be a null pointer, which cannot be
// turned into a std::string. When editing, remember that a \x escape swallows every hexadecimal
// digit after it, so a letter from a to f just behind one requires splitting the literal.
std::string DonnerNomCategorieDroits(uint8_t categorie) {
  // Windows-1252 ("\xE8" is "è", "\xE9" is "é").
  static const char* const noms[NombreCategoriesDroits] = {
      "El\xE8ves", "Professeurs", "Personnels", "Services", "Cahier de Textes", "Notes et R\xE9sultats",
      "Bulletins", "Orientations", "Conseils de classe", "Absences", "Punitions", "Sanctions", "Stages",
      "Internet", "Courriers", "Korvale.Net", "Imports", "El\xE8ves et professeurs", "Cahier de Textes",
      "Notes et r\xE9sultats", "Bulletins", "Orientations", "Absences et retards", "Punitions", "Sanctions",
      "Saisie des Absences et Retards"};
  // A category past the end gives an empty string instead of reading outside the array.
  return categorie < NombreCategoriesDroits ? noms[categorie] : std::string();
}

std::vector<uint8_t> DonnerCategoriesOffertes(uint8_t typeListe, uint32_t numeroGroupe) {
  // The kind of list decides first: for absence entry and consultation the group number is not
  // looked at. Only the remaining kinds go on to the tests on particular groups.
  if (typeListe == GG_SaisieAbsence) return {25};
  if (typeListe == GG_Consultation) return {17, 18, 19, 20, 21, 22, 23, 24};
  // Number 0 stands for no particular group and goes straight to the full set. Otherwise the first
  // test that matches wins and narrows the boxes; a group recognised by EstGroupeInfirmiers, for
  // instance, is offered box 0 alone. A group that none of the tests recognises falls through to
  // the full set.
  if (numeroGroupe != 0) {
    if (EstGroupeEncadrementSocial(numeroGroupe)) return {0, 9, 10, 11, 14};
    if (EstGroupeConseillersOrientation(numeroGroupe)) return {0, 5, 6, 7, 8, 12};
    if (EstGroupeSurveillants(numeroGroupe)) return {0, 9, 10, 14};
    if (EstGroupeInfirmiers(numeroGroupe)) return {0};
    if (EstGroupeConseilDeClasse(numeroGroupe)) return {8};
  }
  // Boxes 0 to 16 are the ones whose mask includes the modification kind; the boxes from 17 on
  // belong to the two kinds already handled above.
  std::vector<uint8_t> toutes;
  for (uint8_t c = 0; c <= 16; ++c) toutes.push_back(c);
  return toutes;
}

// --- The rights table -------------------------------------------------------------------------

namespace {

// Turns a field name into a pointer to member, so a table row can designate a right without any
// panel existing yet. Code holding a panel applies it with `Droits.*champ`. The macro is undefined
// after the table to keep such a short name from leaking further.
#define D(x) &TDroitsAdministration::x
using R = TRegleBouton;

// Builds one row of the table. The trailing parameters have defaults, so an ordinary row states
// neither a rule nor the "one is enough" flag.
TBoutonDroit B(uint8_t boite, const char* nom, TChampDroit droit, std::vector<TChampDroit> requis,
               std::vector<TChampDroit> cascade, const char* cle, const char* texte, R regle = R::Aucune,
               bool unSeul = false) {
  TBoutonDroit b;
  b.Boite = boite;
  b.Nom = nom;
  b.Droit = droit;
  // The level is the number of required rights, capped at 2: SBModifFicheEleve requires the file
  // access and the sheet access, hence 2. It must be computed before the next line, which moves
  // the vector away and would leave no dependable size to read.
  b.Niveau = static_cast<uint8_t>(std::min<size_t>(requis.size(), 2));
  b.Requis = std::move(requis);
  b.RequisUnSeul = unSeul;
  // With the flag, the required rights are alternatives and not a chain, so the count would
  // overstate the depth. SBAccesStatAbsClasseConsult lists two rights but stays at level 1.
  if (unSeul) b.Niveau = 1;
  b.Regle = regle;
  b.Cascade = std::move(cascade);
  b.CleLibelle = cle;
  b.Libelle = texte;
  return b;
}

// Dependencies are written twice, in opposite directions: a row's required rights are its
// ancestors, and its cascade names the rights to switch off below it. A new dependent right
// therefore goes into the cascade of its parent too, otherwise it would stay granted once the
// parent is off. Grandchildren can be left to the child's own cascade: AccesDossierEleve names
// AccesFicheEleve, which in turn names ModifFicheEleve. A cascade must not lead back to an
// ancestor, because switching off does not stop at rights that are already off and would recurse
// without end.
std::vector<TBoutonDroit> ConstruireBoutons() {
  const auto Dossier = D(AccesDossierEleve);
  // A row's index is the button number the panel methods take. The same right can appear in
  // several boxes with different dependants: AccesNoteResultat switches off SaisieDeNotes from box
  // 5 but AccesToutResultat from box 19. That is why a search for a right also needs the box.
  return {
      // 0 GBEleves
      B(0, "SBAccesDossierEleve", D(AccesDossierEleve), {},
        {D(AccesFicheEleve), D(AccesPhotoEleve), D(AccesDossierEleveStage), D(AccesDossierEleveNotes),
         D(AccesDossierEleveBulletin), D(AccesDossierEleveSuiviPluriannuel), D(AccesDossierEleveBrevet),
         D(AccesDossierEleveOrientation), D(AccesDossierEleveInfirmerie), D(AccesDossierEleveEmploiDuTemps),
         D(AccesSuiviAdministratif), D(AccesDossierEleveAbsence), D(AccesDossierEleveSanction)},
        "EcnAdminAccesDossierEleve", "Autoriser l'accès au dossier des élèves", R::PasInfirmier),
      B(0, "SBAccesFicheEleve", D(AccesFicheEleve), {Dossier}, {D(ModifFicheEleve)}, "EcnAdminAccesFichesEleves",
        "Accès aux fiches des élèves"),
      B(0, "SBModifFicheEleve", D(ModifFicheEleve), {Dossier, D(AccesFicheEleve)}, {}, "EcnAdminCreerModifFicheEleve",
        "Créer et modifier les fiches"),
      B(0, "SBAccesPhotoEleve", D(AccesPhotoEleve), {Dossier}, {D(ModifPhotoEleve)}, "EcnAdminPhotoEleve",
        "Accès aux photos des élèves"),
      B(0, "SBModifPhotoEleve", D(ModifPhotoEleve), {Dossier, D(AccesPhotoEleve)}, {}, "EcnAdminModifPhotoEleve",
        "Modifier les photos"),
      B(0, "SBAccesDossierEleveStage", D(AccesDossierEleveStage), {Dossier}, {D(ModifEleveStage)}, "EcnAdminFicheStage",
        "Fiche de stage"),
      B(0, "SBModifEleveStage", D(ModifEleveStage), {Dossier, D(AccesDossierEleveStage)}, {}, "",
        "Permettre la modification"),
      B(0, "SBAccesDossierEleveEmploiDuTemps", D(AccesDossierEleveEmploiDuTemps), {Dossier}, {},
        "EcnAdminEmploiDuTemps", "Emploi du temps"),
      B(0, "SBAccesDossierEleveNotes", D(AccesDossierEleveNotes), {Dossier}, {}, "EcnAdminReleveDeNotes",
        "Relevé de notes"),
      B(0, "SBAccesDossierEleveBulletin", D(AccesDossierEleveBulletin), {Dossier}, {}, "EcnAdminBulletin", "Bulletin"),
      B(0, "SBAccesDossierEleveSuiviPluriannuel", D(AccesDossierEleveSuiviPluriannuel), {Dossier}, {},
        "EcnAdminSuiviPluriannuelEleve", "Suivi pluriannuel"),
      B(0, "SBAccesDossierEleveBrevet", D(AccesDossierEleveBrevet), {Dossier}, {}, "EcnAdminFicheBrevet",
        "Fiche brevet"),
      B(0, "SBAccesDossierEleveOrientation", D(AccesDossierEleveOrientation), {Dossier}, {},
        "EcnAdminOrientationEleve", "Orientation"),
      B(0, "SBAccesDossierEleveInfirmerie", D(AccesDossierEleveInfirmerie), {Dossier}, {}, "EcnAdminInfirmerie",
        "Infirmerie", R::PasInfirmier),
      B(0, "SBAccesSuiviAdministratif", D(AccesSuiviAdministratif), {Dossier}, {D(ModifSuiviAdministratif)},
        "EcnAdminAccesSuiviAdministratif", "Suivi administratif"),
      B(0, "SBModifSuiviAdministratif", D(ModifSuiviAdministratif), {Dossier, D(AccesSuiviAdministratif)}, {},
        "EcnAdminModifSuiviAdministratif", "Modifier le suivi administratif"),
      B(0, "SBAccesDossierEleveAbsence", D(AccesDossierEleveAbsence), {Dossier}, {}, "EcnAdminAbsenceRetard",
        "Absences et retards"),
      B(0, "SBAccesDossierEleveSanction", D(AccesDossierEleveSanction), {Dossier}, {}, "EcnAdminSanctionPunition",
        "Sanctions et punitions"),
      B(0, "SBPublipostageEleveDivers", D(PublipostageEleveDivers), {}, {}, "EcnAdminPublipostageElevesDivers",
        "Publipostage de courriers divers aux élèves"),
      B(0, "SBEnvoiSMSEleveDivers", D(EnvoiSMSEleveDivers), {}, {}, "EcnAdminEnvoiSMSElevesDivers",
        "Envoi de SMS divers aux élèves"),
      // 1 GBProfesseurs
      B(1, "SBAccesFicheProfesseur", D(AccesFicheProfesseur), {}, {D(ModifFicheProfesseur)},
        "EcnAdminAccesFichesProfesseurs", "Accès aux fiches des professeurs"),
      B(1, "SBModifFicheProfesseur", D(ModifFicheProfesseur), {D(AccesFicheProfesseur)}, {},
        "EcnAdminCreerModifFichesProfesseurs", "Créer et modifier les fiches"),
      B(1, "SBModifProfilProfesseur", D(ModifProfilProfesseur), {}, {}, "EcnAdminModifProfilProfesseur",
        "Modifier les profils des professeurs"),
      B(1, "SBPublipostageProfesseurDivers", D(PublipostageProfesseurDivers), {}, {},
        "EcnAdminPublipostageProfesseursDivers", "Publipostage de courriers divers aux professeurs"),
      B(1, "SBEnvoiSMSProfesseurDivers", D(EnvoiSMSProfesseurDivers), {}, {}, "EcnAdminEnvoiSMSProfesseursDivers",
        "Envoi de SMS divers aux professeurs"),
      B(1, "SBAccesAbsenceProfesseur", D(AccesAbsenceProfesseur), {}, {}, "EcnAdminAccesAbsenceProfesseur",
        "Accès aux absences des professeurs"),
      B(1, "SBAccesEmploiDuTempsProfesseur", D(AccesEmploiDuTempsProfesseur), {}, {},
        "EcnAdminAccesEmploiDuTempsProfesseur", "Accès aux emplois du temps des professeurs"),
      // 2 GBPersonnels
      B(2, "SBAccesListePersonnel", D(AccesListePersonnel), {}, {D(ModifListePersonnel)}, "",
        "Autoriser l'accès à la liste du personnel de l'établissement"),
      B(2, "SBModifListePersonnel", D(ModifListePersonnel), {D(AccesListePersonnel)}, {}, "",
        "Permettre la création et la modification"),
      B(2, "SBPublipostagePersonnelDivers", D(PublipostagePersonnelDivers), {}, {}, "",
        "Autoriser le publipostage de courriers au personnel"),
      B(2, "SBSMSPersonnel", D(SMSPersonnel), {}, {}, "", "Autoriser l'envoi de SMS au personnel"),
      // 3 GBServices
      B(3, "SBAccesService", D(AccesService), {}, {}, "EcnAdminAccesServices", "Accès aux services"),
      // 4 GBCahierDeTexte
      B(4, "SBAccesCahierDeTexte", D(AccesCahierDeTexte), {}, {D(SaisieCahierDeTexte), D(AccesRecapCahierDeTexte)},
        "EcnAdminAccesCahierDeTexte", "Accès au cahier de textes"),
      B(4, "SBSaisieCahierDeTexte", D(SaisieCahierDeTexte), {D(AccesCahierDeTexte)}, {}, "EcnAdminSaisieCahierDeTexte",
        "Saisie du cahier de textes"),
      B(4, "SBAccesRecapCahierDeTexte", D(AccesRecapCahierDeTexte), {D(AccesCahierDeTexte)}, {},
        "EcnAdminAccesRecapitulatifCahierDeTexte", "Récapitulatif du cahier de textes"),
      // 5 GBNotesResultats
      B(5, "SBAccesNoteResultat", D(AccesNoteResultat), {}, {D(SaisieDeNotes), D(AccesReleve)},
        "EcnAdminAccesNotesResultats", "Accès aux notes et résultats"),
      B(5, "SBSaisieDeNotes", D(SaisieDeNotes), {D(AccesNoteResultat)}, {}, "EcnAdminSaisieDeNotes", "Saisie des notes"),
      B(5, "SBAccesReleve", D(AccesReleve), {D(AccesNoteResultat)}, {D(ImpressionReleve)}, "EcnAdminAccesReleve",
        "Accès aux relevés"),
      B(5, "SBImpressionReleve", D(ImpressionReleve), {D(AccesNoteResultat), D(AccesReleve)}, {},
        "EcnAdminImpressionReleve", "Impression des relevés"),
      B(5, "SBAccesBilanAnnuel", D(AccesBilanAnnuel), {}, {D(SaisieAppAnnuelle)}, "EcnAdminAccesBilanAnnuel",
        "Accès au bilan annuel"),
      B(5, "SBSaisieAppAnnuelle", D(SaisieAppAnnuelle), {D(AccesBilanAnnuel)}, {}, "EcnAdminSaisieAppAnnuelle",
        "Saisie des appréciations annuelles"),
      B(5, "SBModifSimulation", D(ModifSimulation), {}, {}, "EcnAdminAccesSimulation", "Accès aux simulations"),
      B(5, "SBAccesSuiviPluriannuel", D(AccesSuiviPluriannuel), {}, {}, "EcnAdminSuiviPluriannuel",
        "Suivi pluriannuel"),
      B(5, "SBAccesFicheBrevet", D(AccesFicheBrevet), {}, {D(ExportNotanet), D(ModifFichesBrevets)},
        "EcnAdminAccesFicheBrevet", "Accès aux fiches brevet"),
      B(5, "SBExportNotanet", D(ExportNotanet), {D(AccesFicheBrevet)}, {}, "EcnAdminExportNotanet", "Export Notanet"),
      B(5, "SBModifFichesBrevets", D(ModifFichesBrevets), {D(AccesFicheBrevet)}, {}, "EcnAdminModifFicheBrevet",
        "Modifier les fiches brevet"),
      // 6 GBBulletins
      B(6, "SBModifParametrageBulletin", D(ModifParametrageBulletin), {}, {}, "EcnAdminAutoriseParametrageBull",
        "Paramétrage des bulletins"),
      B(6, "SBAccesBulletin", D(AccesBulletin), {}, {D(SaisieAppBull), D(SaisieAppProf), D(ImpBull)},
        "EcnAdminAccesBulletin", "Accès aux bulletins"),
      B(6, "SBSaisieAppBull", D(SaisieAppBull), {D(AccesBulletin)}, {}, "EcnAdminSaisieAppBulletin",
        "Saisie des appréciations générales"),
      B(6, "SBSaisieAppProf", D(SaisieAppProf), {D(AccesBulletin)}, {}, "EcnAdminSaisieAppProf",
        "Saisie des appréciations des professeurs"),
      B(6, "SBImpBull", D(ImpBull), {D(AccesBulletin)}, {}, "EcnAdminImpBull", "Impression des bulletins"),
      B(6, "SBAutoriseVerifBull", D(AutoriseVerifBull), {}, {}, "EcnAdminAutoriseVerifBull",
        "Vérification des bulletins"),
      // 7 GBOrientation
      B(7, "SBAccesOrientation", D(AccesOrientation), {}, {D(SaisieOrientation), D(AccesStatOrientation)},
        "EcnAdminAccesOrientation", "Accès aux orientations"),
      B(7, "SBSaisieOrientation", D(SaisieOrientation), {D(AccesOrientation)}, {}, "EcnAdminModifOrientation",
        "Modifier les orientations"),
      B(7, "SBAccesStatOrientation", D(AccesStatOrientation), {D(AccesOrientation)}, {}, "EcnAdminAccesStatOrientation",
        "Statistiques d'orientation"),
      // 8 GBConseilDeClasse
      B(8, "SBAccesCDCBulletin", D(AccesCDCBulletin), {}, {D(CDCSaisieAppGenBulletin), D(CDCSaisieAppProfesseur)},
        "EcnAdminAccesConseilBulletin", "Bulletins"),
      B(8, "SBAccesCDCSaisieAppGenBulletin", D(CDCSaisieAppGenBulletin), {D(AccesCDCBulletin)}, {},
        "EcnAdminAccesConseilSaisieAppBulletin", "Saisie des appréciations générales"),
      B(8, "SBAccesCDCSaisieAppProfesseur", D(CDCSaisieAppProfesseur), {D(AccesCDCBulletin)}, {},
        "EcnAdminAccesConseilSaisieAppProf", "Saisie des appréciations des professeurs"),
      B(8, "SBAccesCDCReleveDeNote", D(AccesCDCReleveDeNote), {}, {}, "EcnAdminAccesConseilReleveDeNote",
        "Relevés de notes"),
      B(8, "SBAccesCDCResultatGraphe", D(AccesCDCResultatGraphe), {}, {}, "EcnAdminAccesConseilResultatGraphe",
        "Graphes de résultats"),
      B(8, "SBAccesCDCSuiviPluriAnnuel", D(AccesCDCSuiviPluriAnnuel), {}, {}, "EcnAdminAccesConseilSuiviPluriAnnuel",
        "Suivi pluriannuel"),
      B(8, "SBAccesCDCOrientation", D(AccesCDCOrientation), {}, {D(CDCSaisieOrientation)},
        "EcnAdminAccesConseilOrientation", "Orientations"),
      B(8, "SBAccesCDCSaisieOrientation", D(CDCSaisieOrientation), {D(AccesCDCOrientation)}, {},
        "EcnAdminAccesConseilSaisieOrientation", "Saisie des orientations"),
      B(8, "SBAccesCDCDossierVieScolaire", D(AccesCDCDossierVieScolaire), {}, {D(CDCSaisieDossierVieScolaire)},
        "EcnAdminAccesConseilVieScolaire", "Dossier de vie scolaire"),
      B(8, "SBAccesCDCSaisieDossierVieScolaire", D(CDCSaisieDossierVieScolaire), {D(AccesCDCDossierVieScolaire)}, {},
        "EcnAdminAccesConseilSaisieVieScolaire", "Saisie du dossier de vie scolaire"),
      B(8, "SBAccesCDCCompteRendu", D(AccesCDCCompteRendu), {}, {}, "EcnAdminAccesConseilCompteRendu",
        "Compte rendu"),
      // 9 GBAbsence
      B(9, "SBAccesAbsences", D(AccesAbsences), {},
        {D(SaisieAbsence), D(ConsulterListeAppel), D(CreationMotif), D(ModifAbsenceRepas), D(VisualisationStat),
         D(AccesTouteStatAbsClasse)},
        "EcnAdminAccesAbsence", "Accès aux absences et retards"),
      B(9, "SBSaisieAbsence", D(SaisieAbsence), {D(AccesAbsences)}, {}, "EcnAdminSaisieAbsence",
        "Saisie des absences"),
      B(9, "SBConsulterListeAppel", D(ConsulterListeAppel), {D(AccesAbsences)}, {}, "EcnAdminConsulterListeAbsence",
        "Consulter les listes d'appel"),
      B(9, "SBCreationMotif", D(CreationMotif), {D(AccesAbsences)}, {}, "EcnAdminCreationMotif", "Création de motifs"),
      B(9, "SBModifAbsenceRepas", D(ModifAbsenceRepas), {D(AccesAbsences)}, {}, "EcnAdminModifAbsenceRepas",
        "Absences aux repas"),
      B(9, "SBVisualisationStat", D(VisualisationStat), {D(AccesAbsences)}, {D(AccesTouteStatAbsClasse)},
        "EcnAdminVisualisationStat", "Statistiques"),
      B(9, "SBAccesTouteStatAbsClasse", D(AccesTouteStatAbsClasse), {D(AccesAbsences), D(VisualisationStat)}, {},
        "EcnAdminTouteStatAbsClasse", "Statistiques de toutes les classes"),
      B(9, "SBAutoriserPublipostage", D(AutoriserPublipostage), {}, {}, "EcnAdminAutoriserPublipostage",
        "Publipostage"),
      B(9, "SBAutoriserSMS", D(AutoriserSMS), {}, {}, "EcnAdminAutoriserSMS", "Envoi de SMS"),
      // 10 GBPunition
      B(10, "SBAutoriserAccesPunition", D(AccesPunition), {},
        {D(SaisiePunition), D(PublipostagePunition), D(SMSPunition), D(AccesStatPunition)},
        "EcnAdminAutoriserAccesPunition", "Accès aux punitions"),
      B(10, "SBPermettreSaisiePunition", D(SaisiePunition), {D(AccesPunition)}, {}, "EcnAdminPermettreSaisiePunition",
        "Saisie des punitions"),
      B(10, "SBAccesStatPunition", D(AccesStatPunition), {D(AccesPunition)}, {}, "EcnAdminAccesStatPunition",
        "Statistiques des punitions"),
      B(10, "SBAutoriserPublipostagePunition", D(PublipostagePunition), {D(AccesPunition)}, {},
        "EcnAdminAutoriserPublipostagePunition", "Publipostage des punitions"),
      B(10, "SBAutoriserSMSPunition", D(SMSPunition), {D(AccesPunition)}, {}, "EcnAdminAutoriserSMSPunition",
        "SMS des punitions"),
      // 11 GBSanction
      B(11, "SBAutoriserAccesSanction", D(AccesSanction), {},
        {D(SaisieSanction), D(PublipostageSanction), D(SMSSanction), D(AccesStatSanction)},
        "EcnAdminAutoriserAccesSanction", "Accès aux sanctions"),
      B(11, "SBPermettreSaisieSanction", D(SaisieSanction), {D(AccesSanction)}, {}, "EcnAdminPermettreSaisieSanction",
        "Saisie des sanctions"),
      B(11, "SBAccesStatSanction", D(AccesStatSanction), {D(AccesSanction)}, {}, "EcnAdminAccesStatSanction",
        "Statistiques des sanctions"),
      B(11, "SBAutoriserPublipostageSanction", D(PublipostageSanction), {D(AccesSanction)}, {},
        "EcnAdminAutoriserPublipostageSanction", "Publipostage des sanctions"),
      B(11, "SBAutoriserSMSSanction", D(SMSSanction), {D(AccesSanction)}, {}, "EcnAdminAutoriserSMSSanction",
        "SMS des sanctions"),
      // 12 GBStage
      B(12, "SBAccesStage", D(AccesStage), {}, {D(SaisieOffreDeStage), D(SaisieStage)}, "EcnAdminAccesStage",
        "Accès aux stages"),
      B(12, "SBSaisieOffreDeStage", D(SaisieOffreDeStage), {D(AccesStage)}, {}, "EcnAdminSaisieOffreDeStage",
        "Saisie des offres de stage"),
      B(12, "SBSaisieStage", D(SaisieStage), {D(AccesStage)}, {}, "EcnAdminSaisieStage", "Saisie des stages"),
      // 13 GBInternet
      B(13, "SBAccesActualites", D(AccesActualites), {}, {D(SaisieActualites)}, "EcnAdminAccesActualites",
        "Accès aux actualités"),
      B(13, "SBSaisieActualites", D(SaisieActualites), {D(AccesActualites)}, {}, "EcnAdminSaisieActualités",
        "Saisie des actualités"),
      B(13, "SBSaisieAgenda", D(SaisieAgenda), {}, {}, "EcnAdminSaisieAgenda", "Saisie de l'agenda"),
      B(13, "SBSaisieMenus", D(SaisieMenus), {}, {}, "EcnAdminSaisieMenus", "Saisie des menus"),
      B(13, "SBSaisieFournituresScolaires", D(SaisieFournituresScolaires), {}, {},
        "EcnAdminSaisieFournituresScolaires", "Saisie des fournitures scolaires", R::JamaisAffiche),
      // 14 GBCourrier
      B(14, "SBAutoriserEditionLettreType", D(AutoriserEditionLettreType), {}, {}, "EcnAdminAutoriserEditionLettreType",
        "Edition des lettres types"),
      B(14, "SBAccesCourrierResponsable", D(AccesCourrierResponsable), {}, {}, "EcnAdminAccesCourrierResponsable",
        "Courriers aux responsables"),
      B(14, "SBAccesCourrierProfesseur", D(AccesCourrierProfesseur), {}, {}, "EcnAdminAccesCourrierProfesseur",
        "Courriers aux professeurs"),
      // 15 GBKorvaleNet
      B(15, "SBModificationPublication", D(ModificationPublication), {}, {}, "",
        "Autoriser la modification des Espaces Parents et Elèves"),
      B(15, "SBActivationRadirirKorvaleNet", D(ActivationRadirirPublication), {}, {}, "",
        "Autoriser l'activation du serveur Korvale.net", R::GroupeNumeroUn),
      // 16 GBImport
      B(16, "SBImportFichierDeNotes", D(ImportFichierDeNotes), {}, {}, "EcnAdminImportFichierDeNotes",
        "Import de fichiers de notes"),
      B(16, "SBSuspensionImport", D(SuspensionImport), {}, {}, "EcnAdminSuspensionImport", "Suspension des imports"),
      B(16, "SBGenererFichierNotes", D(GenererFichierNotes), {}, {}, "EcnAdminGenererNotes",
        "Générer les fichiers de notes"),
      // 17 GBElevesConsult
      B(17, "SBAccesFicheEleveConsult", D(AccesFicheEleve), {}, {}, "EcnAdminAccesFichesEleves",
        "Accès aux fiches des élèves", R::FicheEleveConsult),
      B(17, "SBAccesSuiviAdministratifConsult", D(AccesSuiviAdministratif), {}, {}, "EcnAdminAccesSuiviAdministratif",
        "Suivi administratif", R::SuiviAdminConsult),
      // 18 GBCahierDeTexteConsult
      B(18, "SBAccesCahierDeTexteConsult", D(AccesCahierDeTexte), {}, {D(AccesRecapCahierDeTexte)},
        "EcnAdminAccesCahierDeTexte", "Accès au cahier de textes"),
      B(18, "SBAccesRecapCahierDeTexteConsult", D(AccesRecapCahierDeTexte), {D(AccesCahierDeTexte)}, {},
        "EcnAdminAccesRecapitulatifCahierDeTexte", "Récapitulatif du cahier de textes"),
      // 19 GBNotesResultatsConsult
      B(19, "SBAccesNoteResultatConsult", D(AccesNoteResultat), {}, {D(AccesToutResultat), D(AccesReleve)},
        "EcnAdminAccesNotesResultats", "Accès aux notes et résultats"),
      B(19, "SBAccesToutResultatConsult", D(AccesToutResultat), {D(AccesNoteResultat)}, {},
        "EcnAdminAccesToutResultat", "Tous les résultats"),
      B(19, "SBAccesReleveConsult", D(AccesReleve), {D(AccesNoteResultat)}, {D(ImpressionReleve)},
        "EcnAdminAccesReleve", "Accès aux relevés"),
      B(19, "SBImpressionReleveConsult", D(ImpressionReleve), {D(AccesNoteResultat), D(AccesReleve)}, {},
        "EcnAdminImpressionReleve", "Impression des relevés"),
      B(19, "SBAccesBilanAnnuelConsult", D(AccesBilanAnnuel), {}, {}, "EcnAdminAccesBilanAnnuel",
        "Accès au bilan annuel"),
      B(19, "SBAccesZelmarksConsult", D(AccesZelmarks), {}, {}, "EcnAdminAccesZelmarksConsult", "Accès à Zelmarks"),
      B(19, "SBAccesSuiviPluriannuelConsult", D(AccesSuiviPluriannuel), {}, {}, "EcnAdminSuiviPluriannuel",
        "Suivi pluriannuel"),
      B(19, "SBAccesFicheBrevetConsult", D(AccesFicheBrevet), {}, {}, "EcnAdminAccesFicheBrevet",
        "Accès aux fiches brevet"),
      // 20 GBBulletinsConsult
      B(20, "SBAccesBulletinConsult", D(AccesBulletin), {}, {D(ImpBull)}, "EcnAdminAccesBulletin",
        "Accès aux bulletins"),
      B(20, "SBImpBullConsult", D(ImpBull), {D(AccesBulletin)}, {}, "EcnAdminImpBull", "Impression des bulletins"),
      // 21 GBOrientationConsult
      B(21, "SBAccesOrientationConsult", D(AccesOrientation), {}, {D(AccesStatOrientation)}, "EcnAdminAccesOrientation",
        "Accès aux orientations"),
      B(21, "SBAccesStatOrientationConsult", D(AccesStatOrientation), {D(AccesOrientation)}, {},
        "EcnAdminAccesStatOrientation", "Statistiques d'orientation"),
      // 22 GBAbsenceConsult
      B(22, "SBAccesAbsenceConsult", D(AccesAbsences), {}, {}, "EcnAdminAccesTouteAbsenceConsult",
        "Accès à toutes les absences", R::AbsencesConsult),
      B(22, "SBAccesAbsenceSemaineConsult", D(AccesAbsenceSemaine), {}, {}, "EcnAdminAccesAbsenceSemaineConsult",
        "Accès aux absences des semaines autour de la semaine courante", R::AbsenceSemaineConsult),
      B(22, "SBAccesStatAbsClasseConsult", D(VisualisationStat), {D(AccesAbsences), D(AccesAbsenceSemaine)},
        {D(AccesTouteStatAbsClasse)}, "EcnAdminAccesStatAbsClasseConsult", "Statistiques des classes", R::Aucune,
        true),
      B(22, "SBAccesTouteStatAbsClasseConsult", D(AccesTouteStatAbsClasse), {D(VisualisationStat)}, {},
        "EcnAdminAccesTouteStatAbsConsult", "Statistiques de toutes les classes"),
      // 23 GBPunitionConsult
      B(23, "SBAccesPunitionConsult", D(AccesPunition), {}, {D(AccesStatPunition)}, "EcnAdminAutoriserAccesPunition",
        "Accès aux punitions"),
      B(23, "SBAccesStatPunitionConsult", D(AccesStatPunition), {D(AccesPunition)}, {}, "EcnAdminAccesStatPunition",
        "Statistiques des punitions"),
      // 24 GBSanctionConsult
      B(24, "SBAccesSanctionConsult", D(AccesSanction), {}, {D(AccesStatSanction)}, "EcnAdminAutoriserAccesSanction",
        "Accès aux sanctions"),
      B(24, "SBAccesStatSanctionConsult", D(AccesStatSanction), {D(AccesSanction)}, {}, "EcnAdminAccesStatSanction",
        "Statistiques des sanctions"),
      // 25 GBAutresAcces
      B(25, "SBModifRestreinteMotifAbsenceRetard", D(CreationMotif), {}, {},
        "EcnAdminImportModifRestreinteMotifAbsenceRetard", "Création de motifs d'absence et de retard"),
      B(25, "SBModifRestreintAbsenceRepas", D(ModifAbsenceRepas), {}, {}, "EcnAdminModifAbsenceRepas",
        "Absences aux repas"),
      B(25, "SBModifRestreinteEnvoiCourrier", D(AutoriserPublipostage), {}, {},
        "EcnAdminImportModifRestreinteEnvoiCourrier", "Envoi de courriers"),
      B(25, "SBModifRestreinteEnvoiSMS", D(AutoriserSMS), {}, {}, "EcnAdminImportModifRestreinteEnvoiSMS",
        "Envoi de SMS"),
  };
}

#undef D

}  // namespace

const std::vector<TBoutonDroit>& DonnerBoutonsDroits() {
  // Built on the first call and never changed afterwards, so indexes and references to rows stay
  // valid until the program ends.
  static const std::vector<TBoutonDroit> boutons = ConstruireBoutons();
  return boutons;
}

std::string DonnerNomDroit(TChampDroit droit) {
  // Compares pointers to members, so the match is on the field itself and not on a label; a right
  // without a description gives an empty string.
  for (const TDescriptionDroit& d : DonnerDescriptionsDroits())
    if (d.Champ == droit) return d.Nom;
  return {};
}

int32_t DonnerBoutonDuDroit(TChampDroit droit, uint8_t boite) {
  const std::vector<TBoutonDroit>& boutons = DonnerBoutonsDroits();
  // A row in the requested box wins at once; the first row found elsewhere is only remembered as a
  // fallback, and -1 means that no button carries the right. AccesFicheEleve asked for box 17
  // gives the consultation button, while for box 5, which has no such row, it gives the one of box
  // 0.
  int32_t premier = -1;
  for (size_t i = 0; i < boutons.size(); ++i) {
    if (boutons[i].Droit != droit) continue;
    if (boutons[i].Boite == boite) return static_cast<int32_t>(i);
    if (premier < 0) premier = static_cast<int32_t>(i);
  }
  return premier;
}

// --- The panel's state ------------------------------------------------------------------------

bool TPanneauDroits::EstEditable(size_t bouton) const {
  // An index outside the table throws std::out_of_range here. The answer does not depend on
  // whether the right itself is granted, only on the panel's flags, the row's rule and the rights
  // it requires.
  const TBoutonDroit& b = DonnerBoutonsDroits().at(bouton);
  if (LectureSeule) return false;
  // Two rules block the button whatever the rights are: one always, the other unless the panel is
  // for group number one. DonnerEtat hides the button under the same conditions, so the two tests
  // must change together.
  if (b.Regle == R::JamaisAffiche || (b.Regle == R::GroupeNumeroUn && !GroupeNumeroUn)) return false;
  if (b.Regle == R::PasInfirmier && Infirmier) return false;
  // The early exit matters for a row with alternatives, since any_of over an empty list is false
  // and would lock a button that requires nothing.
  if (b.Requis.empty()) return true;
  // With alternatives, one granted right opens the button: the class statistics of box 22 need
  // either all absences or only those of the nearby weeks. In the other rows, a single missing
  // right locks it.
  if (b.RequisUnSeul)
    return std::any_of(b.Requis.begin(), b.Requis.end(), [&](TChampDroit r) { return Droits.*r != 0; });
  return std::all_of(b.Requis.begin(), b.Requis.end(), [&](TChampDroit r) { return Droits.*r != 0; });
}

TEtatBoutonDroit TPanneauDroits::DonnerEtat(size_t bouton) const {
  const TBoutonDroit& b = DonnerBoutonsDroits().at(bouton);
  TEtatBoutonDroit e;
  // Visibility ignores read-only mode and missing required rights; those only make the button
  // inactive.
  e.Visible = b.Regle != R::JamaisAffiche && (b.Regle != R::GroupeNumeroUn || GroupeNumeroUn);
  const bool accorde = Droits.*b.Droit != 0;
  e.Actif = EstEditable(bouton);
  // A granted right shows in one of two ways. On an editable button it is drawn pressed; on a
  // visible button that cannot be edited, the second mark appears instead. In read-only mode, a
  // visible button whose right is 1 gives Actif and Enfonce false and SecondVisible true, so the
  // grant can still be seen.
  e.Enfonce = e.Actif && accorde;
  e.SecondVisible = e.Visible && accorde && !e.Actif;
  return e;
}

bool TPanneauDroits::Cliquer(size_t bouton, bool enfonce) {
  // The entry point for the user's clicks. False means the click was refused and no right has
  // changed; cascades do not come through here, as they must reach buttons that are no longer
  // editable.
  if (!EstEditable(bouton)) return false;
  Executer(bouton, enfonce);
  return true;
}

void TPanneauDroits::Eteindre(TChampDroit droit, uint8_t boite) {
  // Switching off goes through the right's own button, so that its cascade and its rule run as
  // well. The current box is passed on to stay among the same box's rows whenever it has one for
  // this right.
  const int32_t b = DonnerBoutonDuDroit(droit, boite);
  // A right without a button has no cascade to follow, so it is cleared directly.
  if (b < 0) {
    Droits.*droit = 0;
    return;
  }
  // The flag lets Executer clear a child whose parent has just been cleared and which EstEditable
  // would therefore refuse. The former value is restored, not false, because these calls nest:
  // after AccesNoteResultat has switched off AccesReleve, and that ImpressionReleve, the outer
  // levels are still in a cascade.
  const bool avant = cascade_;
  cascade_ = true;
  Executer(static_cast<size_t>(b), false);
  cascade_ = avant;
}

void TPanneauDroits::Executer(size_t bouton, bool valeur) {
  const TBoutonDroit& b = DonnerBoutonsDroits().at(bouton);
  // Either a cascade or an editable button allows the write. The first case of the switch does not
  // use this and insists on an editable button.
  const bool peut = cascade_ || EstEditable(bouton);
  switch (b.Regle) {
    case R::FicheEleveConsult:
    case R::SuiviAdminConsult: {
      // Switching off by cascade is also subject to this test, unlike in the other cases.
      if (!EstEditable(bouton)) return;
      const TChampDroit autre =
          b.Regle == R::FicheEleveConsult ? &TDroitsAdministration::AccesSuiviAdministratif : &TDroitsAdministration::AccesFicheEleve;
      Droits.*b.Droit = valeur ? 1 : 0;
      // In consultation, access to the student file has no button of its own and follows the two
      // buttons of box 17: it is granted as long as one of them is. With both on, removing the
      // sheet leaves it at 1 through the administrative follow-up; removing that one too brings it
      // to 0.
      Droits.AccesDossierEleve = valeur ? 1 : Droits.*autre;
      return;
    }
    case R::AbsencesConsult:
    case R::AbsenceSemaineConsult: {
      // The two absence rights exclude each other: all absences, or only those of the nearby
      // weeks. This picks the opposite one.
      const TChampDroit autre = b.Regle == R::AbsencesConsult ? &TDroitsAdministration::AccesAbsenceSemaine
                                                              : &TDroitsAdministration::AccesAbsences;
      // The write has to come before the opposite right is switched off. That nested call looks
      // back at this right, and if it still read 0, both would seem off and the statistics would
      // be cleared too. Moving from all absences to the nearby weeks thus keeps the statistics,
      // whereas switching off the only one granted clears them and, by cascade, the statistics of
      // all classes.
      if (peut) Droits.*b.Droit = valeur ? 1 : 0;
      if (Droits.*b.Droit)
        Eteindre(autre, b.Boite);
      else if (!(Droits.*autre))
        Eteindre(&TDroitsAdministration::VisualisationStat, b.Boite);
      return;
    }
    default:
      // The cascade depends on the value after the write and not on the one requested, so it also
      // runs when the write was not allowed and the right was already off. Granting a right grants
      // nothing below it: its dependants become editable and stay off until they are clicked.
      if (peut) Droits.*b.Droit = valeur ? 1 : 0;
      if (!(Droits.*b.Droit))
        for (TChampDroit d : b.Cascade) Eteindre(d, b.Boite);
      return;
  }
}

// The numbers of weeks only matter with the right limited to nearby weeks; when all absences
// replace it, the fields are locked but keep their values.
bool TPanneauDroits::SemainesEditables() const { return !LectureSeule && Droits.AccesAbsenceSemaine != 0; }

bool TPanneauDroits::ModifierSemaines(bool avant, int32_t valeur) {
  // An out-of-range value is brought back to the nearest bound and still counts as accepted: -1 is
  // stored as 0. The caller should read the field again to display what was kept. False means
  // nothing was written.
  if (!SemainesEditables()) return false;
  (avant ? Droits.NombreSemainesAvant : Droits.NombreSemainesApres) = std::clamp(valeur, 0, NombreSemainesMaximum);
  return true;
}

// --- Entries ----------------------------------------------------------------------------------

std::optional<std::string> ValiderCodeSaisi(const std::string& texte) {
  // The cut comes first, so characters beyond the maximum length cannot help the code reach its
  // minimum below.
  std::string code = texte.substr(0, LongueurCodeUtilisateur);
  // The cast to unsigned char is required: an accented Windows-1252 byte can be negative as a
  // char, and toupper is undefined for such values.
  for (char& c : code) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  // Spaces are kept in the code but do not count towards the two characters needed: "a b" becomes
  // "A B", while " a " has only one and is refused with no value.
  if (std::count_if(code.begin(), code.end(), [](char c) { return c != ' '; }) < 2) return std::nullopt;
  return code;
}

std::string DonnerRefusMotDePasse(const std::string& texte) {
  // The result is the key of a message to show, not its text, and an empty result means the
  // password is accepted. The empty entry is tested first because it would also fail the length
  // test and get the less precise message.
  if (texte.empty()) return "EcnAdminSaisieMotDePasseObligatoire";
  if (texte.size() < LongueurMinimaleMotDePasse) return "EcnAdminModifMotDePassePasAssezDeCaracteres1";
  return {};
}

std::string NettoyerNomSaisi(const std::string& texte) {
  // Only spaces are trimmed, not tabs or other blanks, and an entry made of nothing else gives an
  // empty name.
  const size_t debut = texte.find_first_not_of(' ');
  if (debut == std::string::npos) return {};
  const size_t fin = texte.find_last_not_of(' ');
  // Trimming precedes the cut, so leading spaces use up none of the allowed length. For "  Profs "
  // the bounds are 2 and 6, which gives the five characters of "Profs" before the limit is
  // applied.
  return texte.substr(debut, fin - debut + 1).substr(0, LongueurNomGroupe);
}

}  // namespace korvale
