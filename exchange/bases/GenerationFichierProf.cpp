#include "exchange/bases/GenerationFichierProf.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>

#include "domain/grades/KorAppreciationGenerique.h"
#include "domain/reference/KorInformationBase.h"
#include "domain/reference/KorParametresBase.h"
#include "domain/reference/KorSousFamille.h"
#include "domain/structure/KorAutorisationProfesseur.h"
#include "domain/structure/KorProfesseur.h"
#include "exchange/bases/FichierAppreciations.h"
#include "foundation/objects/Flux.h"
#include "foundation/objects/Resultat.h"
#include "foundation/system/IndiceBaseCourante.h"
#include "foundation/text/ChaineUnicode.h"
#include "foundation/text/EntiteSgml.h"
#include "foundation/text/Traduction.h"
#include "foundation/values/Octets.h"
#include "messaging/mail/EnvoiCourriersHtml.h"
#include "netbase/NetBase.h"
#include "netbase/NetXiKor.h"
#include "netbase/domain/GestionnaireFichier.h"
#include "netbase/domain/KorCustomNetBase.h"
#include "netbase/files/EnregistrementMonoFichier.h"
#include "netbase/files/MonoFichier.h"
#include "network/transport/HorlogeTransport.h"
#include "platform/AffichageMessage.h"
#include "platform/BoucleEvenements.h"
#include "server/backup/KorZip.h"
#include "users/DroitsSession.h"

namespace korvale {

namespace {
bool Question(const std::string& texte) { return AfficherMessage(true, texte, "", kmConfirmation, 1 | 2) == reponseOui; }
void Information(const std::string& texte) { AfficherMessage(true, texte, "", kmInformation, bmOk); }
}  // namespace

TNomCopieProfesseur DonnerNomCopieProfesseur(const std::string& nomProfesseur, const std::string& nomBase,
                                             uint32_t numero, bool nomsCourts) {
  const std::string nom = NettoyerEtElaguerNomFichier(nomProfesseur);
  if (nomsCourts) return {nom, nom};
  const std::string base = NettoyerNomFichier(nomBase.substr(0, nomBase.find('.')));
  char chiffres[16];
  std::snprintf(chiffres, sizeof chiffres, numero >= 100 ? "%.3u" : "%.2u", numero);
  const std::string debut = nom + " - " + base + " - ";
  return {debut + chiffres, debut + std::string(numero >= 100 ? 3 : 2, '?')};
}

bool EstCopieEnCoursDUtilisation(const std::string& dossier, const std::string& motif) {
  std::error_code erreur;
  for (const auto& entree : std::filesystem::directory_iterator(dossier, erreur))
    if (CorrespondMotifFichier(entree.path().filename().string(), motif + ".sem")) return true;
  return false;
}

TEtatCopieExistante EstFichierProfesseurModifie(const std::string& chemin) {
  std::ifstream fichier(chemin, std::ios::binary);
  if (!fichier) return TEtatCopieExistante::Absente;
  uint8_t debut[48] = {};
  fichier.read(reinterpret_cast<char*>(debut), sizeof debut);
  if (fichier.gcount() < 2 || octets_le::LireU16(debut) != 0xFFFF) return TEtatCopieExistante::Inconnue;
  if (fichier.gcount() < 48) return TEtatCopieExistante::Inconnue;
  return octets_le::LireU16(debut + 46) != 0 ? TEtatCopieExistante::Modifiee : TEtatCopieExistante::NonModifiee;
}

void TMessageEmailProfesseurs::Definir(const std::string& texte) {
  Premier = texte.substr(0, 255);
  Second = texte.size() > 255 ? texte.substr(255, 255) : std::string();
}

TOptionsCopiesProfesseurs& OptionsCopiesProfesseurs() {
  static TOptionsCopiesProfesseurs options;
  return options;
}

bool& InterruptionCopies() {
  static bool interruption = false;
  return interruption;
}

namespace {
std::string NettoyerEspacesAdresse(const std::string& adresse) {
  const size_t debut = adresse.find_first_not_of(' ');
  return debut == std::string::npos ? std::string() : adresse.substr(debut, adresse.find_last_not_of(' ') - debut + 1);
}
// The name the current base is stored under.
std::string NomStockeBase() { return ParametresBase().NomBase.Lire(); }
}  // namespace

bool EcrireCopieMonoFichier(const std::string& chemin, uint32_t identProfesseur, const std::string& motif) {
  TKorCustomNetBase* base = DonnerNetBaseKor(IndiceBaseCourante());
  const TServicesDomaineBase& services = DonnerServicesDomaineBase();
  TParametresBaseFichier* parametres = services.DonnerParametres ? services.DonnerParametres(IndiceBaseCourante()) : nullptr;
  if (base == nullptr || parametres == nullptr) return false;
  TBaseMonoFichier mono;
  mono.Parametres = parametres;
  mono.NumeroBase = uint16_t(parametres->P[4] | parametres->P[5] << 8);
  mono.NombreDonnees = base->DonnerNombreTables();
  mono.Professeur = uint16_t(identProfesseur);
  mono.Maintenant = HorlogeMuraleSysteme().Maintenant();
  std::optional<TModeFichierProfesseur> mode;
  if (identProfesseur != 0) mode.emplace();
  DefinirEnregistrementInterrompu(false);
  const TResultatEnregistrementMonoFichier r =
      EnregistrerMonoFichier(chemin, false, mono, identProfesseur != 0 ? motif + ".qzt" : std::string());
  if (EstEnregistrementInterrompu()) InterruptionCopies() = true;
  if (!r.Reussi && !r.Message.empty()) Information(r.Message);
  else if (!r.Reussi && !r.CleMessage.empty()) Information(Traduire(r.CleMessage));
  return r.Reussi;
}

namespace {
// A Windows-1252 text as US-ASCII HTML (other characters as character references).
std::string EnHtmlAscii(const std::string& texte) {
  TNoeudTexteSgml noeud(nullptr, false);
  noeud.AffecterTexte(kPageDeCode1252, texte);
  std::string html;
  noeud.DonnerEnPageDeCode(kPageDeCodeUSASCII, html);
  return html;
}
}  // namespace

std::string EnvoyerFichierProfesseurParEmail(const std::string& nomProfesseur, const std::string& chemin,
                                             const std::string& adresse) {
  std::string piece = chemin, zip;
  if (ParametresBase().CompresserFichierDeNotes != 0) {
    std::string erreur;
    if (!ZipperFichier(chemin, zip, erreur)) return erreur.empty() ? std::string("Compression impossible") : erreur;
    piece = zip;
  }
  struct TSuppressionZip {
    const std::string& zip;
    ~TSuppressionZip() {
      std::error_code e;
      if (!zip.empty()) std::filesystem::remove(zip, e);
    }
  } suppression{zip};
  std::string contenu;
  {
    std::ifstream fichier(piece, std::ios::binary);
    if (!fichier) return "Lecture impossible : " + piece;
    contenu.assign(std::istreambuf_iterator<char>(fichier), {});
  }
  const std::string objet = Traduire("KorEmailBaseTavisendFichierNotesDe") + " " + nomProfesseur;
  std::string texte = OptionsCopiesProfesseurs().MessageEmailProfesseurs.Texte();
  if (texte.empty()) texte = Traduire("KorEmailBaseTavisendMessageEmail") + " " + nomProfesseur;
  std::string html = EnHtmlAscii(texte);
  for (size_t i = html.find("\r\n"); i != std::string::npos; i = html.find("\r\n", i + 6)) html.replace(i, 2, "<br>\r\n");
  TEnvoiCourriersHtml envoi(DonnerBoucleEvenements(), "Korvale", "Korvale");
  TCourrierHtml& courrier = envoi.NouveauCourrier();
  courrier.Objet = objet;
  courrier.DonnerDestinataires(TCourrierHtml::dTO) = {"<" + adresse + ">"};
  courrier.AffecterHtml(TCourrierHtml::DonnerDebutHtml(objet) + "    <p>" + html + "</p>\r\n" + TCourrierHtml::DonnerFinHtml());
  TFluxMemoire flux(std::move(contenu));
  courrier.AjouterPieceJointe(&flux, std::filesystem::path(piece).filename().string());
  TResultat* resultat = envoi.Envoyer();
  if (resultat == nullptr || !resultat->EstErreur()) return {};
  const std::string message = resultat->DonnerMessage();
  return message.empty() ? std::string("Envoi impossible") : message;
}

std::string GenererFichierProfesseur(const std::string& dossier, const TSuiviGenerationCopies& suivi) {
  const TServicesGestionnaireFichier& services = DonnerServicesGestionnaireFichier();
  if (services.EstBaseCouranteModifiee && services.EstBaseCouranteModifiee()) {
    if (!Question(Traduire("KorFichierVousDevezEnregistrer")) || !TGestionnaireFichier::EnregistrerBaseCourante()) {
      EchecGenerationCopies() = true;
      return {};
    }
  }
  const TArticleProfesseur professeur = ProfesseurCourant();
  const bool nomsCourts = ParametresBase().NomFichierDOS != 0;
  const std::string nomProfesseur = DonnerNomFichierEnseignant(nomsCourts);
  // The folder as the folder dialog gives it may end with a separator: its copies still land in it.
  std::filesystem::path racine(dossier);
  if (!racine.has_filename()) racine = racine.parent_path();
  // The latest copy, when it lies in the folder, may hold changes not yet merged back.
  const TNomCopieProfesseur derniere =
      DonnerNomCopieProfesseur(nomProfesseur, NomStockeBase(), professeur.NumeroFichierEnseignant, nomsCourts);
  switch (EstFichierProfesseurModifie((racine / (derniere.Nom + ".qzt")).string())) {
    case TEtatCopieExistante::Modifiee:
      if (!Question("La base de " + professeur.Nom.Lire() +
                    " a \xE9t\xE9 modifi\xE9" "e et n'a pas \xE9t\xE9 r\xE9" "cup\xE9r\xE9" "e, souhaitez-vous tout de m\xEAme la g\xE9n\xE9rer ?"))
        return {};
      break;
    case TEtatCopieExistante::Inconnue:
      EchecGenerationCopies() = true;  // written all the same; the run stops after it
      break;
    default:
      break;
  }
  const uint32_t numero = professeur.NumeroFichierEnseignant + 1;
  ModifierNumeroFichierEnseignantProfesseur(numero);
  const TNomCopieProfesseur copie = DonnerNomCopieProfesseur(nomProfesseur, NomStockeBase(), numero, nomsCourts);
  if (EstCopieEnCoursDUtilisation(dossier, copie.Motif)) {
    Information(professeur.Nom.Lire() + " " + Traduire("KorFichierExportEnCoursDUtilisation"));
    return {};
  }
  const std::filesystem::path chemin = racine / (copie.Nom + ".qzt");
  if (suivi.ProfesseurEnCours) suivi.ProfesseurEnCours(professeur.Nom.Lire() + " " + professeur.Prenom.Lire());
  if (chemin.parent_path() != racine || !EcrireCopieMonoFichier(chemin.string(), professeur.Ident, copie.Motif)) {
    EchecGenerationCopies() = true;
    return {};
  }
  if (OptionsCopiesProfesseurs().EnvoyerCopiesParEmail) {
    const std::string adresse = NettoyerEspacesAdresse(DonnerEMailProfesseurDeReference(TableProfesseur().NumeroCourant(), 1));
    if (!adresse.empty()) {
      const std::string erreur = EnvoyerFichierProfesseurParEmail(professeur.Nom.Lire() + " " + professeur.Prenom.Lire(),
                                                                  chemin.string(), adresse);
      if (!erreur.empty()) {
        Information(Traduire("EcnCtrlsEnvoiEmailImpossible") + "\r\n" + erreur);
        EchecGenerationCopies() = true;
      }
    }
  }
  return EchecGenerationCopies() ? std::string() : copie.Nom;
}

bool RetirerProfesseursNonAutorises(std::vector<uint32_t>& professeurs) {
  TTableDomaine& table = TableProfesseur();
  std::string refuses;
  size_t nombreRefuses = 0;
  std::erase_if(professeurs, [&](uint32_t p) {
    TArticleProfesseur a{};
    if (table.SurReference(p, [] { return ProfesseurCourantAutoriseTavisend() != 0; })) return false;
    if (CopierArticleProfesseur(p, a)) refuses += " -" + a.Nom.Lire() + " " + a.Prenom.Lire() + "\r\n";
    ++nombreRefuses;
    return true;
  });
  if (nombreRefuses == 0) return !professeurs.empty();
  const std::string texte = Traduire(nombreRefuses == 1 ? "KorGenerationFichierProfLeProfNEstPasAutorise"
                                                       : "KorGenerationFichierProfLesProfsNeSontPasAutorise") +
                            ":\r\n" + refuses;
  if (professeurs.empty()) {
    Information(Traduire("KorGenerationFichierProfOperationAnnulee"));
    return false;
  }
  return Question(texte + Traduire("KorGenerationFichierProfSouhaitezVousContinuez"));
}

std::vector<std::string> GenererFichiersProfesseurs(std::vector<uint32_t> professeurs, const std::string& dossier,
                                                    const TSuiviGenerationCopies& suivi) {
  TTableDomaine& table = TableProfesseur();
  if (!RetirerProfesseursNonAutorises(professeurs)) return {};
  TOptionsCopiesProfesseurs& options = OptionsCopiesProfesseurs();
  if (!options.NumerotationAutomatique)
    for (uint32_t p : professeurs)
      table.SurReference(p, [&] {
        return ModifierNumeroFichierEnseignantProfesseur(uint32_t(std::max(options.NumeroDepartCopies - 1, 0))), true;
      });
  if (suivi.Preparer) suivi.Preparer(int32_t(professeurs.size()));
  EchecGenerationCopies() = false;
  InterruptionCopies() = false;
  std::vector<std::string> ecrits;
  // In the order of the teachers' names.
  for (uint32_t p : table.Numeros(2)) {
    if (std::find(professeurs.begin(), professeurs.end(), p) == professeurs.end()) continue;
    std::string nom;
    table.SurReference(p, [&] { return nom = GenererFichierProfesseur(dossier, suivi), true; });
    if (!nom.empty()) ecrits.push_back(nom);
    if (EchecGenerationCopies() || InterruptionCopies()) break;
  }
  if (suivi.Terminer) suivi.Terminer();
  if (InterruptionCopies())
    Information(Traduire("KorFichierGenerationInterrompueExcl"));
  else if (!EchecGenerationCopies() && !ecrits.empty())
    Information(Traduire(professeurs.size() == 1 ? "KorFichierCopieSucces" : "KorFichierCopiesSucces"));
  return ecrits;
}

TSauvegardeAutomatique& SauvegardeAutomatique() {
  static TSauvegardeAutomatique sauvegarde;
  return sauvegarde;
}

TSuspensionSauvegardeAutomatique::TSuspensionSauvegardeAutomatique() {
  const TSauvegardeAutomatique& s = SauvegardeAutomatique();
  if (!s.EstActive || !s.Activer || !s.EstActive()) return;
  s.Activer(false);
  suspendue_ = true;
}

TSuspensionSauvegardeAutomatique::~TSuspensionSauvegardeAutomatique() {
  if (suspendue_ && SauvegardeAutomatique().Activer) SauvegardeAutomatique().Activer(true);
}

bool EssayerEcritureLecteur(const std::string& racine) {
  const std::filesystem::path essai = std::filesystem::path(racine) / "PFDIR";
  std::error_code erreur;
  // Only an empty folder of that name is taken away: a user's file or folder stays.
  if (std::filesystem::is_directory(std::filesystem::symlink_status(essai, erreur)) &&
      std::filesystem::is_empty(essai, erreur))
    std::filesystem::remove(essai, erreur);
  // A write-protected medium refuses the folder; a file or folder of that name is left alone.
  const bool cree = std::filesystem::create_directory(essai, erreur);
  if (erreur) return erreur == std::errc::file_exists;
  if (cree) std::filesystem::remove(essai, erreur);
  return true;
}

std::vector<uint32_t> ProfesseursSousFamille(uint32_t sousFamille, bool depuisListeProfesseurs) {
  std::vector<uint32_t> professeurs;
  if (!depuisListeProfesseurs && EstSansFicheProfesseur()) return professeurs;
  TableSousFamille().SurReference(sousFamille, [&] {
    ParcourirProfesseursDeSousFamilleCourante([&] {
      const uint32_t numero = TableProfesseur().NumeroCourant();
      if (ProfesseurCourant().Historique == 0 && numero > 1) professeurs.push_back(numero);
      return false;
    });
    return true;
  });
  return professeurs;
}

std::vector<std::string> GenererFichiersProfesseursSousFamille(uint32_t sousFamille, bool depuisListeProfesseurs,
                                                               const std::string& dossier) {
  std::vector<uint32_t> professeurs = ProfesseursSousFamille(sousFamille, depuisListeProfesseurs);
  if (professeurs.empty()) return {};
  return GenererFichiersProfesseurs(std::move(professeurs), dossier);
}

bool ImporterAppreciationsFichier(const std::string& chemin, uint32_t professeur) {
  const auto compter = [] {
    return (TableFamilleGenerique().Xi() != nullptr ? TableFamilleGenerique().Nombre() : 0) +
           (TableAppreciationGenerique().Xi() != nullptr ? TableAppreciationGenerique().Nombre() : 0);
  };
  const uint32_t avant = compter();
  EchecGenerationCopies() = false;
  ChargerFichierAppreciations(chemin, true, professeur);
  if (EchecGenerationCopies()) return false;
  const uint32_t apres = compter();
  if (apres > avant)
    Information(std::to_string(apres - avant) + " " + Traduire("KorFichierImportAppreciations"));
  else
    Information(Traduire("KorFichierAucunImportAppreciations") + ", " + Traduire("KorFichierExplicationAucunImport1") + " " +
                chemin + " " + Traduire("KorFichierExplicationAucunImport2"));
  AjouterInformationBase(0, "5", HorlogeMuraleSysteme().Maintenant());
  return true;
}

}  // namespace korvale
