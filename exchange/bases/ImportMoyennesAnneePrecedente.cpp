/*
 * Brings the averages of an earlier year's base into the history of the open one.
 * ImporterMoyennesAnneePrecedente loads the file under a second base index, compares the two
 * school years, makes the other base current for as long as AnalyserBase and Decrire need to
 * describe it, then asks for confirmation before archiving. The analysis passes its counts to the
 * description through the single record behind RubriquesInfos. Display settings, journal and save
 * come last, once the auxiliary base is released.
 */
#include "exchange/bases/ImportMoyennesAnneePrecedente.h"

#include "domain/grades/KorAppreciationBrevet.h"
#include "domain/grades/KorHistorique.h"
#include "domain/grades/KorImportHistorique.h"
#include "domain/grades/KorNoteDEleve.h"
#include "domain/grades/KorSuiviHistorique.h"
#include "domain/reference/KorInformationBase.h"
#include "domain/reference/KorParametresBase.h"
#include "domain/structure/KorNiveau.h"
#include "exchange/bases/ImportDonneesAutreBase.h"
#include "foundation/system/IndiceBaseCourante.h"
#include "netbase/domain/GestionnaireFichier.h"
#include "network/transport/HorlogeTransport.h"
#include "platform/AffichageMessage.h"

namespace korvale {

// One record for the whole program, overwritten by each analysis; a reference kept across a second
// analysis shows the new figures.
TypeRubriquesInfos& RubriquesInfos() {
  static TypeRubriquesInfos infos;
  return infos;
}

void AnalyserBase() {
  TypeRubriquesInfos& infos = RubriquesInfos();
  infos = {};
  // Each table is read only when its Xi is non-null; otherwise its figure stays 0 or its text
  // empty.
  infos.NombreEvaluations = TableNoteDEleve().Xi() != nullptr ? TableNoteDEleve().Nombre() : 0;
  infos.NombreNiveaux = TableNiveau().Xi() != nullptr ? DonnerNombreNiveaux() : 0;
  const uint32_t quatrieme = TableNiveau().Xi() != nullptr ? DonnerReferenceNiveauQuatriemeOuTroisieme(0) : 0;
  if (quatrieme != 0 && TableAppreciationBrevet().Xi() != nullptr)
    TableAppreciationBrevet().Parcourir([&] {
      const TArticleAppreciationBrevet& a = AppreciationBrevetCourante();
      // The comparison adds 1 or 0, and answering false lets the walk go on to the next record.
      infos.NombreAppreciationsBrevet += a.Supprime == 0 && a.Niveau == quatrieme;
      return false;
    });
  if (TableHistorique().Xi() != nullptr) infos.AutresAnnees = TexteAnneesHistorique();
}

std::string TexteAnneeScolaire(TDateTime debut) {
  // The 364 days reach the last day of the school year: 1 September 2008 leads to 31 August 2009
  // and gives 2008-2009, whereas a start on 1 January 2008 gives 2008-2008.
  return std::to_string(AnneeDeDate(debut)) + "-" + std::to_string(AnneeDeDate(debut + 364));
}

std::string TexteRefusAnneeHistorique(int32_t annee, int32_t anneeBase) {
  // For an open base of 2009, a file of 2009 is refused as 2009-2010 and the text offers 2008-2009
  // and earlier.
  return "Impossible d'importer les moyennes de l'ann\xE9" "e " + std::to_string(annee) + "-" +
         std::to_string(annee + 1) + " dans votre base. Seules les ann\xE9" "es " + std::to_string(anneeBase - 1) + "-" +
         std::to_string(anneeBase) + " et ant\xE9rieures peuvent \xEAtre import\xE9" "es.";
}

TContenuTransfertHistorique TContenuTransfertHistorique::Decrire() {
  const TParametresBase& p = ParametresBase();
  const TypeRubriquesInfos& infos = RubriquesInfos();
  const auto nombre = [](uint32_t n, const char* aucun) { return n == 0 ? std::string(aucun) : std::to_string(n); };
  TContenuTransfertHistorique fiche;
  fiche.Caption = "Importer les donn\xE9" "es de la base d'une ann\xE9" "e pr\xE9" "c\xE9" "dente";
  fiche.LabelPrincipal = "Importation des moyennes de la base de l'ann\xE9" "e";
  fiche.LabelAnnee = TexteAnneeScolaire(p.DebutAnneeScolaire);
  fiche.PanelSeparateur = "Caract\xE9ristiques de la base \xE0 importer";
  fiche.BtnValider = "Valider";
  fiche.BtnAnnuler = "Annuler";
  fiche.ListeInfos = {{"Nom de la base", p.NomBase.Lire()},
                      {"Etablissement", p.IdentiteEtablissement1.Lire()},
                      {"Ann\xE9" "e Scolaire", TexteAnneeScolaire(p.DebutAnneeScolaire)},
                      {"Nombre de niveaux", nombre(infos.NombreNiveaux, "Aucun")},
                      {"Nombre de notes", nombre(infos.NombreEvaluations, "Aucune")},
                      {"Appr\xE9" "ciations brevet de 4\xE8me", nombre(infos.NombreAppreciationsBrevet, "Aucune")},
                      {"Autres ann\xE9" "es scolaires", infos.AutresAnnees.empty() ? "Aucune" : infos.AutresAnnees}};
  return fiche;
}

TCrochetUnique<bool(const TContenuTransfertHistorique& fiche)>& ConfirmationTransfertHistorique() {
  static TCrochetUnique<bool(const TContenuTransfertHistorique& fiche)> crochet{"ConfirmationTransfertHistorique"};
  return crochet;
}

bool ConfirmerImportHistorique(const TContenuTransfertHistorique& fiche) {
  if (ConfirmationTransfertHistorique()) return ConfirmationTransfertHistorique()(fiche);
  std::string texte = fiche.LabelPrincipal + " " + fiche.LabelAnnee + "\r\n";
  for (const auto& [libelle, valeur] : fiche.ListeInfos) texte += libelle + " : " + valeur + "\r\n";
  return AfficherMessage(true, texte, fiche.Caption, kmConfirmation, 1 | 2) == reponseOui;
}

TResultatImportMoyennes ImporterMoyennesAnneePrecedente(const std::string& nomFichier) {
  {
    // The inner block ends the life of source before the settings, the journal and the save, which
    // work on the open base.
    TBaseAutreImport source;
    if (!source.Charger(nomFichier)) {
      AfficherMessage(true, "L'import des donn\xE9" "es de cette base a \xE9" "chou\xE9 !", "", kmInformation, bmOk);
      return TResultatImportMoyennes::FichierIllisible;
    }
    const int32_t annee = AnneeDeDate(ParametresBase(source.Indice()).DebutAnneeScolaire);
    const int32_t anneeBase = AnneeDeDate(ParametresBase(0).DebutAnneeScolaire);
    // An equal year is refused too: the history takes past years, and that one is still the open
    // base's own.
    if (annee >= anneeBase) {
      AfficherMessage(true, TexteRefusAnneeHistorique(annee, anneeBase), "", kmInformation, bmOk);
      return TResultatImportMoyennes::AnneeRefusee;
    }
    TContenuTransfertHistorique fiche;
    {
      // Both calls read the current base, so they share this scope. The description holds its own
      // strings and stays usable after the index is restored.
      TIndiceBaseTemporaire autre(source.Indice());
      AnalyserBase();
      fiche = TContenuTransfertHistorique::Decrire();
    }
    if (!ConfirmerImportHistorique(fiche)) return TResultatImportMoyennes::Annule;
    if (!ImporterHistorique(source.Indice())) return TResultatImportMoyennes::Echec;
  }
  // The open base again: every year held is shown, the journal and the save follow.
  TParametresSuiviHistorique& affichage = ParametresSuiviHistorique(IndiceBaseCourante());
  // Read after the archiving, so the year just imported is in the count.
  const int32_t annees = DonnerNombreAnneesHistorique() + 1;
  affichage.NombreAnneesEleve = annees;
  affichage.NombreAnneesClasse = annees;
  affichage.NombreAnneesProfesseur = annees;
  // The journal entry comes first, so that the save that follows includes it.
  AjouterInformationBase(0, "4", HorlogeMuraleSysteme().Maintenant());
  TGestionnaireFichier::EnregistrerBaseCourante();
  return TResultatImportMoyennes::Importe;
}

KORVALE_ATTEINDRE_CROCHETS(ImportMoyennesAnneePrecedente_ConfirmationTransfertHistorique, ConfirmationTransfertHistorique())

}  // namespace korvale
