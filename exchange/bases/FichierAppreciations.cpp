#include "exchange/bases/FichierAppreciations.h"

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "domain/reference/KorParametresBase.h"
#include "domain/structure/KorProfesseur.h"
#include "foundation/objects/Exception.h"
#include "foundation/objects/Flux.h"
#include "foundation/system/IndiceBaseCourante.h"
#include "foundation/text/Traduction.h"
#include "netbase/NetBase.h"
#include "netbase/NetXiKor.h"
#include "netbase/domain/KorCustomNetBase.h"
#include "netbase/files/FusionFichier.h"
#include "platform/AffichageMessage.h"

namespace korvale {

bool& EchecGenerationCopies() {
  static bool echec = false;
  return echec;
}

std::string NettoyerNomFichier(std::string texte) {
  for (char& c : texte)
    if (std::string_view("\"*/:<>?\\|.").find(c) != std::string_view::npos) c = ' ';
  return texte;
}

std::string NettoyerEtElaguerNomFichier(const std::string& texte) {
  const std::string nom = NettoyerNomFichier(texte);
  const size_t debut = nom.find_first_not_of(' ');
  if (debut == std::string::npos) return {};
  return nom.substr(debut, nom.find_last_not_of(' ') - debut + 1);
}

std::string DossierBaseCourante() {
  const TKorCustomNetBase* base = DonnerNetBaseKor(IndiceBaseCourante());
  return base != nullptr ? std::filesystem::path(base->DonnerNomFichier()).parent_path().string() : std::string();
}

namespace {
std::string AvecExtensionApp(const std::filesystem::path& chemin) {
  std::filesystem::path p = chemin;
  return p.replace_extension(".app").string();
}
}  // namespace

std::string DonnerCheminFichierAppreciations(const std::string& cheminOuDossier, bool cheminDonne, uint32_t professeur) {
  if (cheminDonne) return AvecExtensionApp(cheminOuDossier);
  const bool nomsCourts = ParametresBase().NomFichierDOS != 0;
  TArticleProfesseur p{};
  if (professeur != 0 && CopierArticleProfesseur(professeur, p)) {
    std::string nom;
    if (nomsCourts) {
      TTableDomaine::TPosition position(TableProfesseur());
      TableProfesseur().SurReference(professeur, [&] { return nom = DonnerNomFichierEnseignant(true), true; });
      nom = NettoyerEtElaguerNomFichier(nom);
    } else {
      nom = NettoyerNomFichier((p.Nom.Lire() + "_" + p.Prenom.Lire()).substr(0, 47));
    }
    // The extension is added to the bare name: a name ending in blanks keeps them.
    return (std::filesystem::path(DossierBaseCourante()) / (nom + ".app")).string();
  }
  std::string nom = ParametresBase().NomBase.Lire();
  if (nomsCourts) {
    nom.erase(std::remove(nom.begin(), nom.end(), ' '), nom.end());
    nom = nom.substr(0, 8);
  }
  return AvecExtensionApp(std::filesystem::path(cheminOuDossier) / NettoyerNomFichier(nom));
}

bool VerifierEtLireFichierAppreciations(TFlux& flux, uint32_t professeur) {
  uint8_t signature[2] = {0, 0};
  if (flux.Lire(signature, 2) != 2 || signature[0] != 0xFE || signature[1] != 0xFF) {
    EchecGenerationCopies() = true;
    AfficherMessage(true, Traduire("KorFichierFichierInconnu"), "", kmInformation, bmOk);
    return false;
  }
  const uint32_t ident = professeur != 0 ? TableProfesseur().DonnerIdent(professeur) : 0;
  bool versionRefusee = false;
  if (!LireFichierAppreciations(flux, int32_t(ident), true, versionRefusee)) throw EReadError("Erreur de lecture");
  if (versionRefusee) {
    // An older writer's file: whole, but not one this reader takes; it stays for that program.
    EchecGenerationCopies() = true;
    AfficherMessage(true, Traduire("KorFichierFichierInconnu"), "", kmInformation, bmOk);
    return false;
  }
  return true;
}

bool SupprimerFichier(const std::string& chemin) {
  struct stat etat {};
  if (::lstat(chemin.c_str(), &etat) != 0 || !S_ISREG(etat.st_mode)) return false;
  std::error_code erreur;
  return std::filesystem::remove(chemin, erreur);
}

TResultatFichierAppreciations ChargerFichierAppreciations(const std::string& cheminOuDossier, bool cheminDonne,
                                                          uint32_t professeur) {
  const std::string chemin = DonnerCheminFichierAppreciations(cheminOuDossier, cheminDonne, professeur);
  std::error_code erreur;
  if (!std::filesystem::is_regular_file(chemin, erreur)) return TResultatFichierAppreciations::Absent;
  std::string contenu;
  {
    std::ifstream fichier(chemin, std::ios::binary);
    contenu.assign(std::istreambuf_iterator<char>(fichier), {});
  }
  TFluxMemoire flux(std::move(contenu));
  try {
    return VerifierEtLireFichierAppreciations(flux, professeur) ? TResultatFichierAppreciations::Lu
                                                                : TResultatFichierAppreciations::Inconnu;
  } catch (const EReadError&) {
    SupprimerFichier(chemin);
    EchecGenerationCopies() = true;
    AfficherMessage(true, Traduire("KorFichierInvalide"), "", kmInformation, bmOk);
    return TResultatFichierAppreciations::Illisible;
  }
}

}  // namespace korvale
