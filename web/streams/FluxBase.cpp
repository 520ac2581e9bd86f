#include "web/streams/FluxBase.h"

#include <filesystem>
#include <utility>
#include <vector>

#include "foundation/objects/Flux.h"
#include "foundation/system/IndiceBaseCourante.h"
#include "foundation/text/BinaryFormatter.h"
#include "foundation/text/ComparaisonChaines.h"
#include "netbase/ExceptionNet.h"
#include "netbase/NetBase.h"
#include "netbase/NetFichier.h"
#include "netbase/NetXiKor.h"
#include "netbase/domain/KorCustomNetBase.h"

namespace korvale {

namespace {


// The base-state bits cleared for a read from a stream (the activation stays as it is: ending
// it would activate the files in the middle of the read).
constexpr uint8_t OperationsEtatBase[] = {OP_Lecture, 1, OP_Creation, OP_Conversion, 4, 5, OP_ConstructionCopie};

std::string DonnerRaison(const Exception& e) {
  std::string raison = e.Message();
  if (const auto* r = dynamic_cast<const EResultat*>(&e); r && r->Resultat()) {
    const std::string detail = r->Resultat()->DonnerMessage();
    if (!detail.empty() && detail != raison) raison = raison.empty() ? detail : raison + " : " + detail;
  }
  return raison.empty() ? std::string(e.ClassName()) : raison;
}

// A plain file name: no folder, no "." or "..", no control character.
bool EstNomFichierSimple(const std::string& nom) {
  if (nom.empty() || nom == "." || nom == "..") return false;
  for (unsigned char c : nom)
    if (c < 0x20 || c == '/' || c == '\\' || c == ':') return false;
  return true;
}

TNetBase& DonnerBaseServie() {
  TKorCustomNetBase* base = DonnerNetBaseKor(0);
  if (!base) throw EExceptionFluxBase("Aucune base ouverte");
  return *base;
}

// Every file in order into the formatter; the slices of a teacher's session as empty content.
void EcrireFichiers(TNetBase& base, TBinaryFormatterWithSize& formatter, bool vueProfesseur) {
  for (int32_t i = 0; i < base.DonnerNombreFichiers(); ++i) {
    TNetFichier* f = base.DonnerFichier(i);
    if (!f) continue;
    if (vueProfesseur && EstFichierMasqueProfesseur(f->DonnerExtension())) {
      TFluxMemoire vide;
      if (formatter.EcrireContenuFlux(vide) == -1) throw EExceptionFluxBase("Erreur d'\xE9" "criture dans le flux");
      continue;
    }
    if (TResultat* r = f->Ecrire(&formatter, nullptr))
      throw EExceptionFluxBase("Fichier " + f->DonnerNomFichier() + " non \xE9" "crit : " + r->DonnerMessage());
  }
}

}  // namespace

bool EstFichierMasqueProfesseur(const std::string& extension) {
  for (const char* e : {".ENV", ".SMS", ".SUI"})
    if (ComparerTextesSansCasse(extension, e) == 0) return true;
  return false;
}

TCrochetUnique<std::function<void()>(int32_t professeur)>& PositionneurProfesseurFluxBase() {
  static TCrochetUnique<std::function<void()>(int32_t professeur)> positionneur{"PositionneurProfesseurFluxBase"};
  return positionneur;
}

void EcrireBaseDansFlux(TNetBase& base, TFlux& flux, const std::string& code, int32_t professeur) {
  TIndiceBaseTemporaire indice(base.DonnerIndex());
  TBinaryFormatterWithSize formatter(&flux, false);
  TNetFichier* premier = base.DonnerFichier(0);
  // The name alone: where the server keeps its files is none of the client's business.
  const std::string nom = std::filesystem::path(premier ? premier->DonnerNomFichier() : base.DonnerNomFichier()).filename().string();
  if (formatter.EcrireString(nom) == -1)
    throw EExceptionFluxBase("Erreur d'\xE9" "criture dans le flux");
  const bool vueProfesseur = code == "INV" && professeur != 0;
  std::function<void()> retablir;
  if (vueProfesseur && PositionneurProfesseurFluxBase()) retablir = PositionneurProfesseurFluxBase()(professeur);
  struct TRetablir {
    std::function<void()>& f;
    ~TRetablir() {
      if (f) f();
    }
  } fin{retablir};
  try {
    EcrireFichiers(base, formatter, vueProfesseur);
  } catch (const EExceptionFluxBase&) {
    throw;
  } catch (const Exception& e) {
    throw EExceptionFluxBase("Base non \xE9" "crite dans le flux : " + DonnerRaison(e));
  }
}

void LireBaseDepuisFlux(TNetBase& base, TFlux& flux) {
  TIndiceBaseTemporaire indice(base.DonnerIndex());
  // The base as it is, to put back if the stream does not read whole.
  TFluxMemoire copie;
  {
    TBinaryFormatterWithSize formatter(&copie, false);
    try {
      EcrireFichiers(base, formatter, false);
    } catch (const Exception& e) {
      throw EExceptionFluxBase("Base re\xE7ue non lue : la base en cours n'a pu \xEAtre copi\xE9" "e : " + DonnerRaison(e));
    }
  }
  std::vector<uint8_t> operations;
  for (uint8_t o : OperationsEtatBase)
    if (base.EstOperationEnCours(o)) {
      operations.push_back(o);
      base.TerminerOperation(o);
    }
  struct TRendreOperations {
    TNetBase& b;
    const std::vector<uint8_t>& o;
    ~TRendreOperations() {
      for (uint8_t x : o) b.CommencerOperation(x);
    }
  } rendre{base, operations};

  std::string raison;
  {
    TBinaryFormatterWithSize formatter(&flux, false);
    std::string nom;
    // Nothing of the base is touched before the name is read.
    if (formatter.LireString(nom) == -1 || !EstNomFichierSimple(nom))
      throw EExceptionFluxBase("Base re\xE7ue non lue : nom de base illisible");
    try {
      // The stream replaces the tables' records; it never adds to them.
      base.InitialiserDonnees();
      base.LireBase(&formatter, nullptr);
    } catch (const Exception& e) {
      raison = DonnerRaison(e);
    }
  }
  if (raison.empty()) return;
  // Part of the base may already hold the stream's data: the copy goes back whole.
  try {
    copie.DefinirPosition(0);
    TBinaryFormatterWithSize formatter(&copie, false);
    base.InitialiserDonnees();
    base.LireBase(&formatter, nullptr);
  } catch (const Exception& e) {
    throw EExceptionFluxBase("Base re\xE7ue non lue (" + raison + ") et base en cours non r\xE9tablie : " + DonnerRaison(e));
  }
  throw EExceptionFluxBase("Base re\xE7ue non lue : " + raison);
}

void EcrireBaseDansFlux(TFlux& flux, const std::string& code, int32_t professeur) {
  EcrireBaseDansFlux(DonnerBaseServie(), flux, code, professeur);
}

void LireBaseDepuisFlux(TFlux& flux) { LireBaseDepuisFlux(DonnerBaseServie(), flux); }

}  // namespace korvale
