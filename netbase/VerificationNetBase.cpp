/*
 * Checks a base's files one by one through their formatters and traces what differs.
 * VerifierFichiers runs Verifier on each file, gathers the errors into one result, hands it to
 * Tracer, then calls SurEchec if it is set. An error returned for one file does not stop the
 * others, but an exception that leaves Verifier ends the whole pass.
 */
#include "netbase/VerificationNetBase.h"

#include <memory>

#include "netbase/NetBase.h"
#include "netbase/NetControleBase.h"
#include "netbase/NetDonnee.h"
#include "netbase/NetFichier.h"
#include "netbase/NetFormatter.h"

namespace korvale {

TVerificateurNetFichiers::TVerificateurNetFichiers(TNetBase* base, TCustomTraceur* traceur)
    : base_(base), traceur_(traceur ? traceur : DonnerTraceurParDefaut()) {}

TResultat* TVerificateurNetFichiers::Verifier(TNetFichier& fichier) {
  if (TErreur* e = fichier.Ouvrir(GOF_LectureSeule, true)) return e;
  const TClasseNetFormatter* classe = TNetFormatter::ChercherClasseLecture(fichier);
  if (!classe) return new TErreur("TVerificateurNetFichiers.Verifier : Format de fichier inconnu");
  struct TLiberer {
    void operator()(TObject* o) const { korvale::Free(o); }
  };
  // The deleter goes through korvale::Free, so the formatter is released on every way out,
  // exceptions included.
  std::unique_ptr<TNetFormatter, TLiberer> formatter(TNetFormatter::CreerPourFichier(classe, fichier));
  TResultat* erreur = nullptr;
  const std::string nomClasse = ClassName();
  TFlux* flux = formatter->DonnerFlux();
  try {
    if (dynamic_cast<IControleBase*>(&fichier)) {
      flux->DefinirPosition(0);
      if (TErreur* e = formatter->VerifierDonnee(nullptr))
        CumulerErreur(e, erreur, nomClasse + ".Verifier : Erreur sur v\xE9rification du fichier IControleBase");
    }
    for (int32_t i = 0; i < fichier.NombreDonnees(); ++i) {
      TCustomNetDonnee* donnee = fichier.DonnerDonnee(i);
      // The checks share one stream, so it is rewound before each item; otherwise a check would
      // start where the previous one stopped.
      flux->DefinirPosition(0);
      if (TErreur* e = formatter->VerifierDonnee(donnee))
        CumulerErreur(e, erreur,
                      nomClasse + ".Verifier : Erreur sur v\xE9rification de la donn\xE9" "e '" + donnee->DonnerNom() + "'");
    }
  } catch (const Exception&) {
    return new TErreur(fichier.DonnerNomFichier() + " : Erreur d'\xE9" "criture");
  }
  return erreur;
}

std::string TexteTraceResultat(IResultat& resultat) {
  std::string texte = resultat.DonnerMessage();
  auto* objet = dynamic_cast<TResultat*>(&resultat);
  if (objet && objet->NombreSousResultats() > 0) {
    texte += "\r\n\r\nD\xE9tail :";
    // Recursion writes each sub-result with its own detail, so nested errors appear depth first
    // beneath their parent.
    for (int32_t i = 0; i < objet->NombreSousResultats(); ++i)
      if (IPtr<IResultat> fils = objet->SousResultat(i)) texte += "\r\n" + TexteTraceResultat(*fils);
  }
  return texte;
}

void TVerificateurNetFichiers::Tracer(IResultat& resultat, const std::string& titre) {
  traceur_->OuvrirElement("", titre);
  traceur_->AffecterNiveau(traceur_->Niveau() + 1);
  traceur_->FormaterLigne(TexteTraceResultat(resultat));
  traceur_->AffecterNiveau(traceur_->Niveau() - 1);
  traceur_->FermerElement("");
  // The cast gives null for a stream that is not a disk file, and the flush is then skipped.
  if (auto* fichier = dynamic_cast<TFluxFichier*>(&traceur_->Flux())) fichier->ViderTampons();
}

bool TVerificateurNetFichiers::VerifierFichiers(const std::string& titre) {
  bool ok = true;
  try {
    TResultat* erreur = nullptr;
    for (int32_t i = 0; i < base_->DonnerNombreFichiers(); ++i)
      if (TResultat* r = Verifier(*base_->DonnerFichier(i)))
        CumulerErreur(r, erreur, std::string(ClassName()) + ".VerifierFichiers : Erreur");
    if (erreur) {
      Tracer(*erreur, titre);
      ok = false;
    }
  } catch (const EResultat& e) {
    // This exception may carry a result, which is traced; the handler below only makes the check
    // fail and traces nothing.
    if (e.Resultat()) Tracer(*e.Resultat(), titre);
    ok = false;
  } catch (const Exception&) {
    ok = false;
  }
  // Runs after tracing, so a disk trace is already flushed when its name is passed on.
  if (!ok && SurEchec) {
    auto* fichier = dynamic_cast<TFluxFichier*>(&traceur_->Flux());
    SurEchec(fichier ? fichier->Nom() : std::string());
  }
  return ok;
}

}  // namespace korvale
