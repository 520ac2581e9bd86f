/*
 * Writes indented trace lines to a stream and answers each one as text. Opening an element,
 * writing an attribute and printf-style output all end in FormaterLigne, which alone adds the
 * indentation and appends to the stream. TTraceurTexte moves the level around its elements, and
 * Tracer wraps an object's own text and contents in a class element. The default tracer is made on
 * first request and registers its own release.
 */
#include "foundation/text/Traceur.h"

#include <cstdarg>
#include <cstdio>

#include "foundation/objects/Exception.h"

namespace korvale {

TCustomTraceur::TCustomTraceur(const std::string& nomFichier) {
  if (!nomFichier.empty()) {
    try {
      flux_ = FichierExiste(nomFichier) ? new TFluxFichier(nomFichier, fmOpenWrite | fmShareDenyWrite)
                                        : new TFluxFichier(nomFichier, fmCreate);
    } catch (const Exception&) {
      flux_ = nullptr;
    }
  }
  // Covers both a missing name and a failed opening, so flux_ is not null afterwards and the other
  // methods use it unchecked.
  if (!flux_) flux_ = new TFluxMemoire;
}

TCustomTraceur::~TCustomTraceur() { delete flux_; }

std::string TCustomTraceur::OuvrirElement(const std::string&, const std::string& valeur) {
  return FormaterLigne(valeur);
}

std::string TCustomTraceur::FormaterLigne(const std::string& texte) {
  if (texte.empty()) return {};
  std::string ligne;
  if (niveau_ == 0) {
    ligne = texte;
  } else {
    const std::string prefixe(static_cast<size_t>(niveau_) * static_cast<size_t>(indentation_), ' ');
    ligne = prefixe;
    for (size_t i = 0; i < texte.size(); ++i) {
      ligne += texte[i];
      // Continuation lines get the prefix too, but only after a full CR LF: at level 2, with 2
      // blanks a level, both lines of a two-line text start with 4 blanks.
      if (texte[i] == '\n' && i > 0 && texte[i - 1] == '\r') ligne += prefixe;
    }
  }
  ligne += "\r\n";
  flux_->Ecrire(ligne.data(), static_cast<int32_t>(ligne.size()));
  return ligne;
}

std::string TCustomTraceur::FormaterLigneFormat(const char* format, ...) {
  va_list args;
  va_start(args, format);
  va_list copie;
  va_copy(copie, args);
  // The measuring pass uses up its argument list, hence the copy. A negative n (formatting error)
  // leads to an empty text, and so to no line.
  const int n = std::vsnprintf(nullptr, 0, format, copie);
  va_end(copie);
  std::string texte(n > 0 ? static_cast<size_t>(n) : 0, '\0');
  if (n > 0) std::vsnprintf(texte.data(), texte.size() + 1, format, args);
  va_end(args);
  return FormaterLigne(texte);
}

std::string TCustomTraceur::FermerElement(const std::string&) { return {}; }

std::string TCustomTraceur::FormaterAttribut(const std::string& nom, const std::string& valeur) {
  return FormaterLigne(nom + " = " + valeur);
}

void TCustomTraceur::ViderFlux() {
  if (auto* memoire = dynamic_cast<TFluxMemoire*>(flux_)) {
    memoire->Vider();
  } else {
    flux_->DefinirPosition(0);
    flux_->DefinirTaille(0);
  }
}

std::string TTraceurTexte::OuvrirElement(const std::string& nom, const std::string& valeur) {
  // Written before the level rises, so the element's own line stays at its parent's depth.
  std::string texte = TCustomTraceur::OuvrirElement(nom, valeur);
  AffecterNiveau(Niveau() + 1);
  return texte;
}

std::string TTraceurTexte::FermerElement(const std::string& nom) {
  AffecterNiveau(Niveau() - 1);
  return TCustomTraceur::FermerElement(nom);
}

namespace {
TCustomTraceur* traceurParDefaut = nullptr;
}

TCustomTraceur* TTraceurParDefaut::Donner() {
  if (!traceurParDefaut) {
    traceurParDefaut = new TCustomTraceur;
    InscrireFinalisation<TTraceurParDefaut>();
  }
  return traceurParDefaut;
}

void TTraceurParDefaut::Finaliser() {
  delete traceurParDefaut;
  traceurParDefaut = nullptr;
}

std::string TCustomTracable::Tracer(uint8_t options, TCustomTraceur* traceur) {
  if (!EstTracable()) return {};
  // The lambda works with t, not traceur, which may be null and is then replaced by the default
  // tracer.
  return TracerElementClasse(traceur, ClassName(),
                             [&](TCustomTraceur* t) { return DonnerTexteTrace(t) + TracerContenu(options, t); });
}

bool TCustomTracable::DonnerInterface(const TGUID& iid, IInterface*& sortie) {
  return OffrirInterface<ITracable>(this, iid, sortie) || TObjetInterfacable::DonnerInterface(iid, sortie);
}

}  // namespace korvale
