/*
 * Applies the orientation screen's changes to the selected students' rows and keeps dependent rows
 * and comments in step. A row is found by student, kind and rank, copied into an article, changed
 * in memory and written back by record number. Deleting a request goes on to RenumeroterDemandes,
 * which closes the gap and may create the council's row through CreerAvisDepuisDemande; a new
 * answer can reach that same routine. Record number 0 stands for no row or no comment throughout.
 */
#include "screens/orientation/KorSaisieOrientation.h"

#include "domain/grades/KorCommentaire.h"
#include "domain/orientation/KorOrientationEleve.h"
#include "domain/structure/KorEleve.h"
#include "screens/general/KorAffPreference.h"
#include "ui/forms/LiaisonsFiches.h"
#include "users/DroitsSession.h"

namespace korvale {

namespace {

constexpr int32_t RANGS_DEMANDES = 4;

TTableDomaine& Lignes() { return TableOrientationEleve(); }
TArticleOrientationEleve Copie(uint32_t ligne) { return CopieArticle<TArticleOrientationEleve>(Lignes(), ligne); }
// The update routine takes no row number: it works on the table's current row, which SurReference
// provides for `ligne`. Start from Copie, so that the fields not being changed keep their values.
bool Ecrire(uint32_t ligne, const TArticleOrientationEleve& article) {
  return Lignes().SurReference(ligne, [&article] { return ModifierOrientationEleveCourante(article); });
}
// A new row of the student, of that kind and rank; 0 when it cannot be made.
uint32_t Creer(uint32_t eleve, uint8_t genre, int32_t rang) {
  // The creation moves the table to the new row; its number is read before the guard leaves scope
  // and puts the cursor back.
  TTableDomaine::TPosition garde(Lignes());
  return CreerOrientationEleve(eleve, genre, rang, DonnerOrigineSaisieOrientation()) ? Lignes().NumeroCourant() : 0;
}
void Supprimer(uint32_t ligne, bool avecCommentaire) {
  Lignes().SurReference(ligne, [avecCommentaire] { return SupprimerOrientationEleveCourante(avecCommentaire), true; });
}
bool EstDemande(uint8_t genre) { return genre == GOE_DemandeFamillePhase1 || genre == GOE_DemandeFamillePhase2; }
// The opinion or decision that follows from a phase's requests.
uint8_t AvisDesDemandes(uint8_t genre) { return genre == GOE_DemandeFamillePhase1 ? GOE_AvisConseil : GOE_DecisionConseil; }
bool EstFavorable(uint8_t avis) { return avis == 1 || avis == 4; }
std::string TexteCommentaire(uint32_t commentaire) {
  return commentaire == 0 ? std::string() : CopieArticle<TArticleCommentaire>(TableCommentaire(), commentaire).Texte.Lire();
}
// A new comment of the student holding `texte`; 0 when it cannot be made.
uint32_t CreerCommentaireEleve(const std::string& texte, uint32_t eleve) {
  TTableDomaine::TPosition garde(TableCommentaire());
  return CreerCommentaire(texte.substr(0, 255), eleve) ? TableCommentaire().NumeroCourant() : 0;
}
bool Demander(const TQuestionOrientation& question, const std::string& texte) {
  return !ReglagesPreferences().AfficherConfirmations || !question || question(texte);
}
// Deletes the row with its comment and closes the gap of the requests.
void SupprimerEtRenumeroter(uint32_t ligne) {
  // Copied first: kind, rank and student are still needed once the row is gone.
  const TArticleOrientationEleve a = Copie(ligne);
  Supprimer(ligne, true);
  RenumeroterDemandes(a.Genre, a.Rang, a.Eleve);
}

}  // namespace

uint8_t DonnerOrigineSaisieOrientation() { return EstModeProfesseur() ? OOE_Tavisend : OOE_Korvale; }

uint32_t DonnerLigneOrientationEleve(uint32_t eleve, uint8_t genre, int32_t rang) {
  TTableDomaine::TPosition garde(Lignes());
  return RechercherOrientationEleve(eleve, rang, genre) ? Lignes().NumeroCourant() : 0;
}

std::string DonnerLibelleGenreOrientation(uint8_t genre) {
  switch (genre) {
    case GOE_DemandeFamillePhase1:
    case GOE_DemandeFamillePhase2: return TexteCleVersEcran("EcnAffOrientationLibDemandeFamille", "la demande de la famille");
    case GOE_AvisConseil: return TexteCleVersEcran("EcnAffOrientationLibAvisConseil", "l'avis du conseil");
    // The literal is split after \xE9 because a hexadecimal escape takes in every hex digit that
    // follows, and the c of "cision" is one.
    case GOE_DecisionConseil: return TexteCleVersEcran("EcnAffOrientationLibDecision", "la d\xE9" "cision du conseil");
    case GOE_DecisionDefinitive: return TexteCleVersEcran("EcnAffOrientationLibDecisionDef", "la d\xE9" "cision d\xE9" "finitive");
    case GOE_OrientationEffective:
      return TexteCleVersEcran("EcnAffOrientationLibOrientationEff", "l'orientation effective");
    default: return {};
  }
}

std::string DonnerQuestionSuppressionOrientation(uint8_t genre) {
  return TexteCleVersEcran("EcnAffOrientationVoulezVousSupprimer", "Voulez-vous supprimer") + " " +
         DonnerLibelleGenreOrientation(genre) + " ?";
}

// Ranks are tried in ascending order, so the lowest wins: with answers 2, 4 and 1 at ranks 1 to 3,
// the result is 2. Only the answer is tested, not whether the request holds an orientation.
int32_t DonnerRangPremiereDemandeFavorable(uint32_t eleve, uint8_t genre) {
  for (int32_t rang = 1; rang <= RANGS_DEMANDES; ++rang)
    if (const uint32_t l = DonnerLigneOrientationEleve(eleve, genre, rang); l != 0 && EstFavorable(Copie(l).Avis))
      return rang;
  return 0;
}

bool CreerAvisDepuisDemande(uint8_t genreCible, int32_t rang, uint32_t eleve) {
  // Rank 0 is what DonnerRangPremiereDemandeFavorable answers when nothing is favourable, so
  // callers can pass its result straight in.
  if (rang == 0 || (genreCible != GOE_AvisConseil && genreCible != GOE_DecisionConseil)) return false;
  // An existing opinion or decision is left alone, even if the request it came from has changed
  // since.
  if (DonnerLigneOrientationEleve(eleve, genreCible, 1) != 0) return false;
  const uint8_t genreDemande = genreCible == GOE_AvisConseil ? GOE_DemandeFamillePhase1 : GOE_DemandeFamillePhase2;
  const uint32_t demande = DonnerLigneOrientationEleve(eleve, genreDemande, rang);
  if (demande == 0) return false;
  const uint32_t avis = Creer(eleve, genreCible, 1);
  if (avis == 0) return false;
  const TArticleOrientationEleve source = Copie(demande);
  TArticleOrientationEleve a = Copie(avis);
  // The comment is not taken over: with one record named by two rows, deleting either row with its
  // comment would take it from the other.
  a.Orientation = source.Orientation;
  a.Specialite = source.Specialite;
  a.Zone = source.Zone;
  return Ecrire(avis, a);
}

// Expects the row at `rang` to be deleted already. Going upward, each move lands on a rank just
// freed: after rank 2 goes, 3 becomes 2, then 4 becomes 3. Going downward, 4 would land on 3 while
// that rank is still taken.
void RenumeroterDemandes(uint8_t genre, int32_t rang, uint32_t eleve) {
  if (!EstDemande(genre)) return;
  for (int32_t k = rang + 1; k <= RANGS_DEMANDES; ++k) {
    const uint32_t l = DonnerLigneOrientationEleve(eleve, genre, k);
    if (l == 0) continue;
    TArticleOrientationEleve a = Copie(l);
    a.Rang = k - 1;
    a.Origine = DonnerOrigineSaisieOrientation();
    Ecrire(l, a);
  }
  // Runs even when nothing moved, as after deleting rank 4. The search comes after the moves, so
  // the rank it finds is the new one.
  CreerAvisDepuisDemande(AvisDesDemandes(genre), DonnerRangPremiereDemandeFavorable(eleve, genre), eleve);
}

bool SupprimerLignesOrientation(const std::vector<uint32_t>& eleves, uint8_t genre, int32_t rang,
                                const TQuestionOrientation& question) {
  // Asked before the loop, so one answer covers all the students and a no leaves every row in
  // place.
  if (!Demander(question, DonnerQuestionSuppressionOrientation(genre))) return false;
  for (const uint32_t eleve : eleves)
    if (const uint32_t l = DonnerLigneOrientationEleve(eleve, genre, rang); l != 0) SupprimerEtRenumeroter(l);
  return true;
}

void AppliquerOrientationLigne(const std::vector<uint32_t>& eleves, uint8_t genre, int32_t rang, uint32_t orientation,
                               const TQuestionOrientation& question) {
  for (const uint32_t eleve : eleves) {
    uint32_t l = DonnerLigneOrientationEleve(eleve, genre, rang);
    if (l == 0) {
      if (orientation == 0 || (l = Creer(eleve, genre, rang)) == 0) continue;
    }
    TArticleOrientationEleve a = Copie(l);
    // Cannot hold for a row created above, as that needs an orientation. The `continue` matters:
    // the row may be gone by then and must not be written.
    if (orientation == 0 && a.Commentaire == 0) {
      if (Demander(question, DonnerQuestionSuppressionOrientation(genre))) SupprimerEtRenumeroter(l);
      continue;
    }
    a.Orientation = orientation;
    a.Specialite = a.Option = a.Etablissement = 0;
    Ecrire(l, a);
  }
}

std::string DonnerCommentaireCommunOrientation(const std::vector<uint32_t>& eleves, uint8_t genre, int32_t rang) {
  std::string commun;
  bool premier = true;
  for (const uint32_t eleve : eleves) {
    const uint32_t l = DonnerLigneOrientationEleve(eleve, genre, rang);
    const std::string texte = l == 0 ? std::string() : TexteCommentaire(Copie(l).Commentaire);
    // A student without a row counts as an empty text, so one with a comment and one without give
    // an empty result. `premier` keeps the first text from being compared with the initial empty
    // string.
    if (!premier && texte != commun) return {};
    commun = texte;
    premier = false;
  }
  return commun;
}

void AppliquerCommentaireLigne(const std::vector<uint32_t>& eleves, uint8_t genre, int32_t rang,
                               const std::string& texte) {
  const bool vide = texte.find_first_not_of(" \r\n") == std::string::npos;
  for (const uint32_t eleve : eleves) {
    const uint32_t l = DonnerLigneOrientationEleve(eleve, genre, rang);
    if (l == 0) continue;
    TArticleOrientationEleve a = Copie(l);
    // The comment record is rewritten in place, so the row keeps naming the same number and needs
    // no Ecrire.
    if (a.Commentaire != 0 && !vide) {
      ModifierTexteCommentaire(TableCommentaire().DonnerIdent(a.Commentaire), texte.substr(0, 255));
    } else if (a.Commentaire != 0) {
      // Kept aside because the field is cleared before the record is deleted. Supprimer is told to
      // leave the comment, since the call after both branches deletes it.
      const uint32_t commentaire = a.Commentaire;
      a.Commentaire = 0;
      if (a.Orientation != 0 || a.Specialite != 0 || a.Etablissement != 0 || a.Option != 0) {
        Ecrire(l, a);
      } else {
        Supprimer(l, false);
      }
      SupprimerCommentaireDeNumero(commentaire);
    } else if (!vide) {
      a.Commentaire = CreerCommentaireEleve(texte, eleve);
      if (a.Commentaire != 0) Ecrire(l, a);
    }
  }
}

// Turns the position in the list into the stored answer: 1 gives 4, 2 gives 1, 3 gives 2 and 4
// gives 3. The two favourable choices thus become the 4 and 1 that EstFavorable tests; 0, 5 or a
// negative value gives 0, no answer.
uint8_t DonnerReponseDuChoix(int32_t valeur) {
  static constexpr uint8_t REPONSES[] = {4, 1, 2, 3};
  return valeur >= 1 && valeur <= 4 ? REPONSES[valeur - 1] : 0;
}

void AppliquerReponseLigne(const std::vector<uint32_t>& eleves, uint8_t genre, int32_t rang, int32_t valeur) {
  bool avisDemandes = false;
  for (const uint32_t eleve : eleves) {
    const uint32_t l = DonnerLigneOrientationEleve(eleve, genre, rang);
    if (l == 0) continue;
    TArticleOrientationEleve a = Copie(l);
    const bool avant = EstFavorable(a.Avis) && a.Orientation != 0;
    a.Avis = DonnerReponseDuChoix(valeur);
    Ecrire(l, a);
    const bool apres = EstFavorable(a.Avis) && a.Orientation != 0;
    avisDemandes = avisDemandes || avant || apres;
    if (avisDemandes && EstDemande(genre))
      CreerAvisDepuisDemande(AvisDesDemandes(genre), DonnerRangPremiereDemandeFavorable(eleve, genre), eleve);
  }
}

void ReporterDemandesT2VersT3(const std::vector<uint32_t>& eleves) {
  for (const uint32_t eleve : eleves)
    for (int32_t rang = 1; rang <= RANGS_DEMANDES; ++rang) {
      const uint32_t premiere = DonnerLigneOrientationEleve(eleve, GOE_DemandeFamillePhase1, rang);
      if (premiere == 0) continue;
      uint32_t finale = DonnerLigneOrientationEleve(eleve, GOE_DemandeFamillePhase2, rang);
      if (finale == 0 && (finale = Creer(eleve, GOE_DemandeFamillePhase2, rang)) == 0) continue;
      TArticleOrientationEleve copie = Copie(premiere);
      // Read before the write below replaces it; otherwise the old comment record could no longer
      // be found and deleted.
      const uint32_t ancien = Copie(finale).Commentaire;
      // The copy still carries the first-phase kind; written unchanged, it would turn the final
      // row into another first-phase request.
      copie.Genre = GOE_DemandeFamillePhase2;
      copie.Avis = 0;
      // The final request owns its comment: a copy of the text, never the first request's record.
      if (copie.Commentaire != 0) copie.Commentaire = CreerCommentaireEleve(TexteCommentaire(copie.Commentaire), eleve);
      Ecrire(finale, copie);
      // The final request's former comment is named by no row any more.
      if (ancien != 0 && ancien != copie.Commentaire) SupprimerCommentaireDeNumero(ancien);
    }
}

bool ModifierAppelOrientation(const std::vector<uint32_t>& eleves, bool appel, const TQuestionOrientation& question) {
  // Collected before anything is changed, so the question comes only if a decision exists and a no
  // leaves everything as it was. Ticking the box leaves this list empty and deletes nothing.
  std::vector<uint32_t> decisions;
  if (!appel)
    for (const uint32_t eleve : eleves)
      if (const uint32_t l = DonnerLigneOrientationEleve(eleve, GOE_DecisionDefinitive, 1); l != 0) decisions.push_back(l);
  // Withdrawing the appeal takes the definitive decisions away: the user is asked once.
  if (!decisions.empty() &&
      !Demander(question, TexteCleVersEcran("EcnAffOrientationSupprimerDecisionsDefinitives",
                                            "Les d\xE9" "cisions d\xE9" "finitives des \xE9l\xE8ves s\xE9lectionn\xE9s "
                                            "seront supprim\xE9" "es. Continuer ?")))
    return false;
  for (const uint32_t l : decisions) Supprimer(l, true);
  TListeNumerosLocale liste;
  for (const uint32_t eleve : eleves) AjouterEnFinDeListeNumeros(eleve, liste.liste);
  const uint8_t valeur = appel ? 1 : 0;
  TableEleve().ModifierChampListe(liste.liste, ChampEleve::Appel, &valeur, 0x021B);
  return true;
}

}  // namespace korvale
