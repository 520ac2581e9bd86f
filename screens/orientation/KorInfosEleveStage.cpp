/*
 * Prepares the texts, colours and follow-up rows that describe a student's internship, ready for a
 * screen to draw. Initialiser loads the internship through the base class, then ChargerSuivis
 * refills Suivis with the record numbers of its follow-ups. The rows hold just those numbers: a
 * cell's text is read from the follow-up table when it is asked for. Police and Largeur have to be
 * set on Suivis before row heights can follow the comments. The title and tab functions at the end
 * read no table and turn the facts passed to them into labels.
 */
#include "screens/orientation/KorInfosEleveStage.h"

#include <algorithm>

#include "domain/orientation/internships/KorEntreprise.h"
#include "domain/orientation/internships/KorRelationStageMaitreDeStage.h"
#include "domain/orientation/internships/KorSuiviStage.h"
#include "domain/orientation/internships/KorSujetDeStage.h"
#include "domain/schoollife/KorObjetDossier.h"
#include "domain/structure/KorProfesseur.h"
#include "foundation/system/DateHeure.h"
#include "foundation/text/Traduction.h"
#include "printing/DessinImp.h"
#include "ui/forms/LiaisonsFiches.h"

namespace korvale {

namespace {

// The local static is built at the first call, so the list is ready even for a row manager
// constructed during static initialisation.
const std::vector<std::string>& ColonnesSuiviStage() {
  static const std::vector<std::string> colonnes = {"Evenement", "DateEvenement", "LieuEvenement", "Commentaire",
                                                    "Couleur"};
  return colonnes;
}

// "dd/mm/yy", empty for no date.
std::string TexteDateStage(double date) {
  // The negated comparison also catches NaN, so zero, negative and invalid dates all give an empty
  // text.
  if (!(date > 0)) return {};
  const std::string t = DateCourteVersTexte(date);
  // Drops the century: from "05/03/2024" it keeps "05/03/" and then "24", giving "05/03/24". A
  // text shorter than ten characters gets no year part.
  return t.substr(0, 6) + (t.size() >= 10 ? t.substr(8, 2) : std::string());
}

}  // namespace

// ---------------------------------------------------------------- the follow-up rows

TGestionAffichageSuiviStage::TGestionAffichageSuiviStage() : TGestionAffichageEnMemoire(ColonnesSuiviStage()) {}

uint32_t TGestionAffichageSuiviStage::DonnerSuivi(uint32_t position) const {
  // Position 1 reads index 0. Testing for at least 1 first keeps the unsigned subtraction from
  // wrapping round on position 0.
  return position >= 1 && position <= IdentsLignes.size() ? IdentsLignes[position - 1] : 0;
}

std::vector<std::string> TGestionAffichageSuiviStage::DecouperCommentaire(uint32_t suivi) const {
  std::vector<std::string> lignes;
  const std::string commentaire = DonnerTexte("Commentaire", suivi);
  if (commentaire.empty() || !Police) return lignes;
  // The toolkit's screen device: the same measures with or without a display.
  TBitmap mesure(1, 1);
  mesure.Canvas().Font = *Police;
  // Largeur starts at 0, so the width is raised to at least 1. The comment is converted before it
  // is measured, so the lines returned are in the screen's encoding, not the base's.
  TDessinImp::CouperTexte(mesure.Canvas(), TexteBaseVersEcran(commentaire), std::max(Largeur, 1), " ", &lignes);
  return lignes;
}

int32_t TGestionAffichageSuiviStage::DonnerNombreLignes(uint32_t suivi) const {
  // Tested before wrapping, because DecouperCommentaire also returns no lines without a font and
  // the row would then count 1 line instead of 2.
  if (!Police) return 2;
  const std::vector<std::string> lignes = DecouperCommentaire(suivi);
  // A comment wrapped into 3 lines makes a row of 5 lines.
  return lignes.empty() ? 1 : 2 + int32_t(lignes.size());
}

std::string TGestionAffichageSuiviStage::DonnerTexte(const std::string& colonne, uint32_t suivi) const {
  std::string texte;
  // These getters take no record number and read the table's current record, so they have to run
  // inside SurReference. A column without a branch, such as "Couleur", leaves the text empty;
  // colours come from DonnerCouleur.
  TableSuiviStage().SurReference(suivi, [&] {
    if (colonne == "Evenement") texte = DonnerLibelleObjetDossierSuiviStage();
    else if (colonne == "DateEvenement") texte = DonnerDateSuiviStage();
    else if (colonne == "LieuEvenement") texte = DonnerLibelleLieuDossierSuiviStage();
    else if (colonne == "Commentaire") texte = DonnerCommentaireSuiviStage();
    return true;
  });
  return texte;
}

TColor TGestionAffichageSuiviStage::DonnerCouleur(uint32_t suivi) const {
  return ExisteSuiviStage(suivi) ? TColor(DonnerCouleurSuiviStage(suivi)) : TColor(0xFFFFFF);
}

bool TGestionAffichageSuiviStage::EstModifiable(uint32_t suivi) const {
  // The subject is tested against 0 as well, so a follow-up without a subject stays modifiable
  // even if the sent-letter subject itself were 0.
  return !(DonnerLettreTypeSuiviStage(suivi) != 0 && DonnerObjetDossierSuiviStage(suivi) != 0 &&
           DonnerObjetDossierSuiviStage(suivi) == DonnerObjetDossierCourrierEnvoye());
}

void TGestionAffichageSuiviStage::RemplirDepuisStages(const std::vector<uint32_t>& stages) {
  // Numbers are added after the rows already there, and an internship listed twice gives its
  // follow-ups twice. CompterLignes then brings NombreLignes back in step with IdentsLignes.
  for (uint32_t stage : stages)
    for (uint32_t suivi : DonnerSuivisDuStage(stage)) IdentsLignes.push_back(suivi);
  CompterLignes();
}

// ---------------------------------------------------------------- the internship shown

void TInfosEleveStage::Initialiser(uint32_t stage, uint32_t eleve, uint32_t classe) {
  // The base class comes first because ChargerSuivis depends on Stage.
  TAffichageStage::Initialiser(stage, eleve, classe);
  ChargerSuivis();
}

void TInfosEleveStage::ChargerSuivis() {
  // Emptied first since RemplirDepuisStages appends; this makes a second call a plain reload. With
  // no internship the list stays empty.
  Suivis.Vider();
  if (Stage != 0) Suivis.RemplirDepuisStages({Stage});
}

bool TInfosEleveStage::SupprimerSuivi(uint32_t suivi) {
  // Suivis is not touched here: the deleted number stays among the rows until ChargerSuivis is
  // called.
  return TableSuiviStage().SurReference(suivi, [] { return SupprimerSuiviStage(); });
}

bool TInfosEleveStage::EstProfesseurReferent(uint32_t professeur) const {
  // Without the test on 0, an internship that has no teacher would match a caller passing 0.
  return professeur != 0 && Stage != 0 && Origine.NumeroProfesseur == professeur;
}

std::string TInfosEleveStage::DonnerTexteDates() const {
  if (Stage == 0) return {};
  // A missing date leaves its place empty while "du" and "au" remain.
  return TraduireCleOuDefaut("KorConstDu", "du") + " " + TexteDateStage(Origine.DateDebut) + " " +
         TraduireCleOuDefaut("KorConstAu", "au") + " " + TexteDateStage(Origine.DateFin);
}

std::string TInfosEleveStage::DonnerRaisonSociale() const {
  return DonnerRaisonSocialeEntrepriseDeReference(Origine.NumeroEntreprise);
}
std::string TInfosEleveStage::DonnerActivite() const {
  return Origine.NumeroEntreprise != 0 ? DonnerLibelleDomaineProfessionnelEntrepriseDeReference(Origine.NumeroEntreprise)
                                       : std::string();
}
std::string TInfosEleveStage::DonnerLibelleSujet() const {
  return Origine.NumeroSujetDeStage != 0 ? DonnerLibelleSujetDeStageDeReference(Origine.NumeroSujetDeStage)
                                         : std::string();
}
std::string TInfosEleveStage::DonnerNomProfesseurReferent() const {
  return Origine.NumeroProfesseur != 0 ? DonnerNomProfesseurDeReference(Origine.NumeroProfesseur, false, 2)
                                       : std::string();
}
std::string TInfosEleveStage::DonnerLibelleEtat() const { return Stage != 0 ? DonnerLibelleEtatStage(Origine.Etat) : ""; }

std::string TInfosEleveStage::DonnerSujetDetaille() const {
  if (!SujetDetaille.empty()) return SujetDetaille;
  return TraduireCleOuDefaut("KorGestionDeStagePasDeSujetDetaille", "Pas de sujet d\xE9taill\xE9");
}

std::string TInfosEleveStage::DonnerNomMaitreDeStage(int32_t indice) const {
  // Checked while still signed: a negative index cast to size_t would become a huge one.
  if (indice < 0 || indice >= DonnerNombreMaitresDeStage()) return {};
  return DonnerNomCompletMaitreDeStage(MaitresDeStage[size_t(indice)]);
}

std::string TInfosEleveStage::DonnerAppreciation(int32_t indice, bool SurUneLigne) const {
  if (indice < 0 || indice >= DonnerNombreMaitresDeStage()) return {};
  return DonnerAppreciationMaitreDeStage(Stage, MaitresDeStage[size_t(indice)], SurUneLigne);
}

// ---------------------------------------------------------------- titles and tabs

TTitreInfosEleveStage DonnerTitreInfosEleveStage(const TFaitsTitreInfosEleveStage& f) {
  TTitreInfosEleveStage t;
  // The number of students decides first; AvecStage, NomEleve and Dates matter for exactly one
  // student.
  if (f.NombreEleves > 1) {
    t.Texte = std::to_string(f.NombreEleves) + " " +
              TexteCleVersEcran("EcnAffInfosEleveStageSelectionMultiple", "\xE9l\xE8ves s\xE9lectionn\xE9s");
  } else if (f.NombreEleves < 1) {
    t.Couleur = clRed;
    t.Texte = TexteCleVersEcran("EcnAffInfosEleveStageSelectionnezUnEleve", "S\xE9lectionnez un \xE9l\xE8ve");
  } else if (f.AvecStage) {
    const std::string stage = TexteCleVersEcran("KorGestionDeStageStage", "Stage") + " " + f.Dates;
    // Outside the internships tab the title is two spaces and the internship; within it the
    // student's name and " - " come first.
    t.Texte = f.HorsOngletStages ? "  " + stage : f.NomEleve + " - " + stage;
    t.ImageEtat = true;
  } else {
    t.Couleur = clRed;
    // When modification is allowed the text stays empty, but the creation hint below is set in
    // both cases.
    if (!f.ModificationAutorisee)
      t.Texte = TexteCleVersEcran("EcnAffInfosEleveStageAucunStageSaisi", "Aucun stage saisi");
    t.BulleCreation = true;
  }
  return t;
}

std::vector<TOngletStage> DonnerOngletsStages(const std::vector<std::string>& sessions, int32_t largeurOnglet,
                                              const std::function<int32_t(const std::string&)>& largeur) {
  std::vector<TOngletStage> onglets;
  for (size_t i = 0; i < sessions.size(); ++i) {
    // Counts equal labels before this one, comparing the uncut texts: "A", "B", "A" become "A",
    // "B", "A (2)".
    const int64_t dejaVus = std::count(sessions.begin(), sessions.begin() + int64_t(i), sessions[i]);
    const std::string suffixe = dejaVus > 0 ? " (" + std::to_string(dejaVus + 1) + ")" : std::string();
    TOngletStage o;
    o.Libelle = sessions[i] + suffixe;
    // With a tab width of 100, a label wider than 95 is cut until it and its "..." measure 65 or
    // less. Conseil stays empty for a label that fits.
    if (largeur(o.Libelle) > largeurOnglet - 5) {
      o.Conseil = o.Libelle;
      // Cut one character at a time (never inside a UTF-8 sequence) until the text and "..." fit.
      std::string coupe = sessions[i];
      while (!coupe.empty() && largeur(coupe + "...") > largeurOnglet - 35) {
        coupe.pop_back();
        while (!coupe.empty() && (uint8_t(coupe.back()) & 0xC0) == 0x80) coupe.pop_back();
        if (!coupe.empty() && uint8_t(coupe.back()) >= 0xC0) coupe.pop_back();
      }
      // The suffix goes on after the cut and is not measured by the loop, so the number stays
      // whole however short the label gets.
      o.Libelle = coupe + "..." + suffixe;
    }
    onglets.push_back(o);
  }
  return onglets;
}

TTitreInfosEleveEntreprise DonnerTitreInfosEleveEntreprise(int32_t nombreEleves, bool avecStages,
                                                           const std::string& nomEleve) {
  TTitreInfosEleveEntreprise t;
  // One student gives a black title with or without internships; the other two cases are red, and
  // the last one also takes negative counts.
  if (nombreEleves == 1) {
    t.Texte = " " + (avecStages ? TexteCleVersEcran("EcnAffInfosEleveEntrepStageDe", "Stages de")
                                : TexteCleVersEcran("EcnAffInfosEleveEntrepAuncunStageSaisiPour", "Aucun stage saisi pour")) +
              " " + nomEleve;
  } else if (nombreEleves > 1) {
    t.Couleur = clRed;
    // The literal is split before "es" because a hexadecimal escape takes in every hex digit after
    // it, and "e" is one.
    t.Texte = " " + std::to_string(nombreEleves) + " " +
              TexteCleVersEcran("EcnAffInfosEleveFichesEntreprisesSelectionnees", "fiches entreprises s\xE9lectionn\xE9" "es");
  } else {
    t.Couleur = clRed;
    t.Texte = " " + TexteCleVersEcran("EcnAffInfosEleveEntrepSelectionnezEleve", "S\xE9lectionnez un \xE9l\xE8ve");
  }
  return t;
}

}  // namespace korvale
