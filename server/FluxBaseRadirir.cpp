/*
 * Decides which sessions may move a whole base or a side file through a stream, and carries out
 * the transfer. The binding step installs four callbacks; each time the permission, prepare or
 * read callback runs, it rebuilds a snapshot of the session and one of the loaded base and passes
 * both to the same rule, so a change in either takes effect at once. Side files are read and
 * written here, while the whole base goes through hooks kept in one shared object, and a base that
 * arrives is then saved by the engine.
 */
#include "server/FluxBaseRadirir.h"

#include <algorithm>
#include <exception>
#include <filesystem>

#include "foundation/objects/Flux.h"
#include "foundation/system/BCFile.h"
#include "foundation/system/BCPath.h"
#include "foundation/values/Octets.h"
#include "foundation/system/Traces.h"
#include "netbase/NetBase.h"
#include "netbase/NetFichier.h"
#include "network/orders/TransfertStream.h"
#include "network/orders/VclRadirir.h"
#include "network/transport/VclCommTcp.h"
#include "server/KorNetBaseRadirir.h"
#include "server/MoteurRadirir.h"
#include "server/ProfesseursRadirir.h"

namespace korvale {

namespace {

TServicesFluxBase services_;

char Majuscule(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

bool EgauxSansCasse(const std::string& a, const std::string& b) {
  // Sizes are compared first because std::equal reads as many characters of b as a has.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return Majuscule(x) == Majuscule(y);
         });
}

void TracerFlux(const std::string& ligne) { Tracer(DonnerTraceReseau(), ligne, 0); }

TSessionFlux DonnerSessionFlux(TBcRadirir& composant, uint32_t connexion) {
  TSessionFlux s;
  TConnexionTcp* c = composant.TcpServeur().TrouverConnexion(connexion);
  // An unknown connection keeps the default values, not authenticated and state 6, which the rule
  // refuses on both counts.
  if (!c) return s;
  s.Authentifiee = composant.EstConnexionAuthentifiee(connexion);
  s.EtatAcces = c->phase;
  s.CodeUtilisateur = c->codeUtilisateur;
  s.Professeur = c->identiteEtendue;
  // The connection's own mark is not enough: the component must still be in exclusive mode.
  s.DetenteurExclusif = c->exclusif != 0 && composant.EstEnModeExclusif();
  // A connection with the extended identity is not looked up, so it gets no server access here;
  // nor does a code that the lookup does not find.
  if (IServicesUtilisateursRadirir* u = composant.DonnerUtilisateurs(); u && !c->identiteEtendue) {
    std::optional<TCandidatIdentification> trouve = u->RechercherUtilisateurParCode(c->codeUtilisateur);
    s.AccesServeur = trouve && trouve->AccesServeur;
  }
  return s;
}

TContexteFlux DonnerContexteFlux(TMoteurRadirir& moteur) {
  TContexteFlux x;
  TKorNetBaseRadirir* base = moteur.DonnerBase();
  // The name stays empty here, and the rule refuses each kind of stream on an empty name.
  if (!base || !moteur.EstBaseChargee()) return x;
  x.NomBase = base->DonnerNomFichier();
  x.ExtensionsBase.push_back(TPath::DonnerExtension(x.NomBase));
  for (int32_t i = 0; i < base->DonnerNombreFichiers(); ++i)
    if (TNetFichier* f = base->DonnerFichier(i)) x.ExtensionsBase.push_back(TPath::DonnerExtension(f->DonnerNomFichier()));
  x.AvecEcritureBase = static_cast<bool>(services_.EcrireBaseDansFlux);
  x.AvecLectureBase = static_cast<bool>(services_.LireBaseDepuisFlux);
  return x;
}

// A side file that can be sent: missing (sent as a 32-bit zero), or a regular file within the cap.
bool EstAnnexeEnvoyable(const std::string& nom) {
  std::error_code e;
  const std::filesystem::file_status etat = std::filesystem::status(nom, e);
  if (!std::filesystem::exists(etat)) return true;
  if (!std::filesystem::is_regular_file(etat)) return false;
  const uintmax_t taille = std::filesystem::file_size(nom, e);
  // A failed size query is reported through e, so the size counts only when e is clear; exactly
  // 67108864 bytes still passes.
  return !e && taille <= TailleMaximaleFichierAnnexe;
}

}  // namespace

TServicesFluxBase& DonnerServicesFluxBase() { return services_; }

bool EstExtensionAnnexeAutorisee(const std::string& code, const std::vector<std::string>& extensionsBase) {
  if (code.empty() || code.size() > 3) return false;
  for (char c : code)
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) return false;
  for (std::string e : extensionsBase) {
    // The entry is a copy, so dropping its dot leaves the caller's list alone: ".KOR" becomes
    // "KOR", which refuses the codes "KOR" and "kor".
    if (!e.empty() && e[0] == '.') e.erase(0, 1);
    if (EgauxSansCasse(e, code)) return false;
  }
  return true;
}

// `reception` is true when the client hands the stream to the server. States 0 to 2 go on to the
// checks by kind, but replacing the base asks for state 0.
bool EstFluxAutorise(const TSessionFlux& s, uint8_t genre, bool reception, const TContexteFlux& x) {
  if (!s.Authentifiee || s.EtatAcces > 2 || x.NomBase.empty()) return false;
  switch (genre) {
    case StreamBase:
      if (!reception) return x.AvecEcritureBase;
      return x.AvecLectureBase && s.DetenteurExclusif && s.EtatAcces == 0 && !s.Professeur &&
             s.CodeUtilisateur != "INV" && s.AccesServeur;
    case StreamInfosUtilisateur:
      return EstExtensionAnnexeAutorisee(s.CodeUtilisateur, x.ExtensionsBase);
    default:
      return false;
  }
}

std::string DonnerNomFichierAnnexe(const std::string& nomBase, const std::string& code) {
  return TPath::ChangerExtension(nomBase, "." + code);
}

bool EcrireFichierAnnexeDansFlux(TFlux& flux, const std::string& nomBase, const std::string& code) {
  const std::string nom = DonnerNomFichierAnnexe(nomBase, code);
  uint8_t taille[4] = {};
  // The buffer is still four zero bytes, which is also what an empty file produces, so the
  // receiver cannot tell the two apart.
  if (!TFile::Existe(nom)) return flux.Ecrire(taille, 4) == 4;
  std::string contenu;
  if (!TFile::LireContenu(nom, contenu) || contenu.size() > TailleMaximaleFichierAnnexe) return false;
  const uint32_t n = static_cast<uint32_t>(contenu.size());
  // Low byte first: 5 bytes of content go out as 05 00 00 00, then the content.
  octets_le::EcrireU32(taille, n);
  return flux.Ecrire(taille, 4) == 4 &&
         flux.Ecrire(contenu.data(), static_cast<int32_t>(n)) == static_cast<int32_t>(n);
}

bool LireFichierAnnexeDepuisFlux(TFlux& flux, const std::string& nomBase, const std::string& code) {
  // The form the server sends: a 32-bit size, then that many bytes, and nothing after them.
  uint8_t octets[4] = {};
  if (flux.Lire(octets, 4) != 4) return false;
  const uint32_t taille = octets_le::LireU32(octets);
  const int64_t reste = flux.Taille() - flux.Position();
  // Both checks come before the buffer is allocated, so its size is capped and matches the bytes
  // really present. A size of 5 followed by 4 or 6 bytes is refused, and the existing file is not
  // touched.
  if (taille > TailleMaximaleFichierAnnexe || reste != static_cast<int64_t>(taille)) return false;
  std::string contenu(taille, '\0');
  if (taille > 0 && flux.Lire(contenu.data(), static_cast<int32_t>(taille)) != static_cast<int32_t>(taille)) return false;
  return TFile::EcrireEntier(DonnerNomFichierAnnexe(nomBase, code), contenu.data(), contenu.size());
}

void BrancherFluxBaseRadirir(TBcRadirir& composant, TMoteurRadirir& moteur) {
  TBcRadirir* c = &composant;
  TMoteurRadirir* m = &moteur;
  composant.SurStreamAutorise = [c, m](uint32_t connexion, uint8_t genre, bool reception) {
    const TSessionFlux session = DonnerSessionFlux(*c, connexion);
    const TContexteFlux x = DonnerContexteFlux(*m);
    if (!EstFluxAutorise(session, genre, reception, x)) return false;
    // A side file that could not be sent whole is refused now, so the client is told.
    return reception || genre != StreamInfosUtilisateur ||
           EstAnnexeEnvoyable(DonnerNomFichierAnnexe(x.NomBase, session.CodeUtilisateur));
  };
  // A side file handed over is its 32-bit size and at most 64 MiB: a longer announcement is
  // refused at once, and its inflation stops there.
  composant.Transfert().SurTailleMaximaleFlux = [](uint8_t genre) -> uint64_t {
    // 4 bytes of size plus 67108864 of content: 67108868 in all.
    return genre == StreamInfosUtilisateur ? 4ull + TailleMaximaleFichierAnnexe : 0;
  };
  composant.Transfert().SurPreparerStream = [c, m](TFlux& flux, uint8_t genre, const std::string& code) {
    const uint32_t connexion = c->DonnerConnexionFlux();
    const TContexteFlux x = DonnerContexteFlux(*m);
    if (!EstFluxAutorise(DonnerSessionFlux(*c, connexion), genre, false, x)) return false;
    try {
      if (genre == StreamBase) {
        // Only the guest code asks for a teacher; with 0 the base is written without a teacher's
        // view.
        const int32_t professeur = code == "INV" ? DonnerProfesseurAuthentifie(*c, connexion) : 0;
        // The hook returns nothing: a failure shows here only as an exception, which the handlers
        // below turn into false.
        services_.EcrireBaseDansFlux(flux, code, professeur);
        return true;
      }
      if (EcrireFichierAnnexeDansFlux(flux, x.NomBase, code)) return true;
    } catch (const std::exception& e) {
      TracerFlux(std::string("Flux non pr\xE9par\xE9 : ") + e.what());
      return false;
    } catch (...) {
    }
    TracerFlux("Flux non pr\xE9par\xE9 pour le client #" + std::to_string(connexion));
    return false;
  };
  composant.Transfert().SurLireStream = [c, m](TFlux& flux, uint8_t genre, const std::string& code) {
    const uint32_t connexion = c->DonnerConnexionFlux();
    const TContexteFlux x = DonnerContexteFlux(*m);
    // The session may have changed since the stream was announced (exclusive mode left).
    if (!EstFluxAutorise(DonnerSessionFlux(*c, connexion), genre, true, x)) {
      TracerFlux("Flux refus\xE9 du client #" + std::to_string(connexion));
      // True is returned here just as after a successful read: refusals and failures are only
      // traced.
      return true;
    }
    try {
      if (genre == StreamBase) {
        services_.LireBaseDepuisFlux(flux);
        // This hook is optional: the rule checked that the reader is installed but knows nothing
        // of this one. It runs on the base just read, before the save.
        if (services_.CalculerDebutPremiereSemaine) services_.CalculerDebutPremiereSemaine();
        if (!m->EnregistrerBase()) TracerFlux("Base re\xE7ue du client #" + std::to_string(connexion) + " non enregistr\xE9" "e");
      } else if (!LireFichierAnnexeDepuisFlux(flux, x.NomBase, code)) {
        TracerFlux("Fichier " + DonnerNomFichierAnnexe(x.NomBase, code) + " non \xE9" "crit");
      }
    } catch (const std::exception& e) {
      TracerFlux(std::string("Flux non lu : ") + e.what());
    } catch (...) {
      TracerFlux("Flux non lu du client #" + std::to_string(connexion));
    }
    return true;
  };
}

void DebrancherFluxBaseRadirir(TBcRadirir& composant) {
  // Three of these callbacks hold raw pointers to the component and the engine, so a call after
  // either is gone would use a dangling pointer; clearing them prevents it.
  composant.SurStreamAutorise = nullptr;
  composant.Transfert().SurPreparerStream = nullptr;
  composant.Transfert().SurLireStream = nullptr;
  composant.Transfert().SurTailleMaximaleFlux = nullptr;
}

KORVALE_ATTEINDRE_CROCHETS(FluxBaseRadirir_DonnerServicesFluxBase, DonnerServicesFluxBase())

}  // namespace korvale
