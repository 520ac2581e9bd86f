/*
 * Gives the backup code its view of the served base, looking the current base up again when needed
 * instead of keeping a pointer between calls. Copying, opening and saving each run on a file
 * manager made for that one action and released after it, while the parameters write and the
 * header size go to the base directly. A missing base is an ordinary outcome: False with a text,
 * an empty path or 0.
 */
#include "server/backup/GestionnaireBaseSauvegardeRadirir.h"

#include "foundation/objects/Exception.h"
#include "foundation/values/Octets.h"
#include "netbase/NetBase.h"
#include "netbase/NetFormatter.h"
#include "netbase/domain/BlocParametresBase.h"
#include "netbase/domain/KorCustomNetBase.h"
#include "netbase/files/FormattersFichierKor.h"
#include "server/FicheGlobale.h"
#include "server/GestionnaireFichierRadirir.h"

namespace korvale {

namespace {

// The literal is cut after \xE9 because a hex escape swallows every hex digit that follows, and
// "e" is one.
const char* const kAucuneBase = "Aucune base charg\xE9" "e";

TNetBase* BaseCourante() { return TFicheGlobale::DonnerBaseCourante(); }

// Runs `action` on a file manager of the current base, on the file `fichier` (none: the base's
// own), and gives its result; without a base, false and `erreur` says so.
template <class Action>
bool AvecGestionnaireFichier(const std::string& fichier, std::string& erreur, Action action) {
  TNetBase* base = BaseCourante();
  if (!base) {
    erreur = kAucuneBase;
    return false;
  }
  auto* g = new TGestionnaireFichierRadirir(fichier, base);
  // `action` must not keep the reference: the manager is freed as soon as it returns.
  const bool ok = action(*g);
  g->Free();
  return ok;
}

}  // namespace

bool TGestionnaireBaseSauvegardeRadirir::EstBaseChargee() const {
  TNetBase* base = BaseCourante();
  return base && TFicheGlobale::DonnerEntree(0).Chargee && !base->DonnerNomFichier().empty();
}

std::string TGestionnaireBaseSauvegardeRadirir::DonnerCheminBase() const {
  TNetBase* base = BaseCourante();
  return base ? base->DonnerNomFichier() : std::string();
}

int32_t TGestionnaireBaseSauvegardeRadirir::DonnerNumeroBase() const {
  const auto& donner = DonnerServicesDomaineBase().DonnerParametres;
  // Two absences lead to 0: the service may not be installed, or it may have no record to give.
  // The number is 16 bits, low byte first, so bytes 0x2A 0x01 read as 298.
  const TParametresBaseFichier* p = donner ? donner(0) : nullptr;
  return p ? octets_le::LireU16(p->P.data() + 4) : 0;
}

bool TGestionnaireBaseSauvegardeRadirir::EstBaseEnService() const {
  TNetBase* base = BaseCourante();
  return base && base->EstEnService();
}

bool TGestionnaireBaseSauvegardeRadirir::EnregistrerUneCopieSous(const std::string& chemin, std::string& erreur) {
  return AvecGestionnaireFichier({}, erreur, [&](TGestionnaireFichierRadirir& g) {
    const bool ok = g.EnregistrerUneCopieSous(chemin, "Sauvegarde en cours", erreur);
    // Keeps the promise of a reason when the copy failed without giving one.
    if (!ok && erreur.empty()) erreur = "Copie de la base impossible : " + chemin;
    return ok;
  });
}

bool TGestionnaireBaseSauvegardeRadirir::EnregistrerParametres(std::string& erreur) {
  TNetBase* base = BaseCourante();
  if (!base) {
    erreur = kAucuneBase;
    return false;
  }
  try {
    // Failure can come back as an error result or as an exception, and both become False with a
    // text. A null result counts as success.
    TResultat* r = base->DonnerControle().EnregistrerParametres(true);
    if (r && r->EstErreur()) {
      erreur = r->DonnerMessage();
      return false;
    }
  } catch (const Exception& e) {
    erreur = e.Message();
    return false;
  }
  return true;
}

bool TGestionnaireBaseSauvegardeRadirir::OuvrirBase(const std::string& chemin, std::string& erreur) {
  return AvecGestionnaireFichier(chemin, erreur, [&](TGestionnaireFichierRadirir& g) {
    const bool ok = g.OuvrirBase(false);
    if (!ok)
      erreur = g.EstDetectionEchouee() ? "Format de base non reconnu : " + chemin : "Lecture de la base impossible : " + chemin;
    return ok;
  });
}

bool TGestionnaireBaseSauvegardeRadirir::EnregistrerSous(const std::string& chemin, std::string& erreur) {
  return AvecGestionnaireFichier({}, erreur, [&](TGestionnaireFichierRadirir& g) {
    const bool ok = g.EnregistrerSous(chemin);
    if (!ok) erreur = "Enregistrement de la base impossible : " + chemin;
    return ok;
  });
}

int64_t TGestionnaireBaseSauvegardeRadirir::DonnerTailleEnteteFichier(const std::string& fichier) const {
  TNetBase* base = BaseCourante();
  if (!base) return 0;
  try {
    const TClasseNetFormatter* classe = nullptr;
    TypeVersion version;
    base->DetecterFormat(fichier, classe, version);
    if (!classe || !classe->DonnerTailleEntete) return 0;
    int64_t taille = classe->DonnerTailleEntete();
    // A declared size of 20 gives 16 for a multi-file format. The clamp below turns anything
    // negative into 0, the same answer as an unknown format.
    if (HeriteDe(classe->classe, TNetXiMultiFichierAvecEnteteFormatter::ClasseStatique())) taille -= 4;
    return taille > 0 ? taille : 0;
  } catch (const Exception&) {
    return 0;
  }
}

}  // namespace korvale
