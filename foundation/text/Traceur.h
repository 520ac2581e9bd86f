#pragma once
// Object tracers: objects describe themselves as indented text for debugging.
//
// A tracer (TCustomTraceur) formats lines, indents them by its nesting level (2 blanks a level)
// and appends them, CR LF ended, to its stream (a file, or memory); each line is also given
// back to the caller. TTraceurTexte shows nesting: opening an element raises the level, closing
// lowers it. The level is shared by everything traced through one tracer: every opening must be
// matched by a closing. A tracer never raises for its own reasons (a file that cannot be opened
// gives a memory tracer; short writes are ignored). One thread at a time; the default tracer
// (DonnerTraceurParDefaut) is shared, not locked, and freed at shutdown.
//
// Traceable objects implement ITracable; TCustomTracable gives the shape of the dump: the class
// line, then one level deeper the object's own properties (DonnerTexteTrace) and its contents
// (TracerContenu), which subclasses override.
#include <cstdint>
#include <string>

#include "foundation/objects/ClasseFinalisable.h"
#include "foundation/objects/Flux.h"
#include "foundation/objects/ObjetInterfacable.h"

namespace korvale {

class TCustomTraceur : public TObject {
  KORVALE_CLASSE(TCustomTraceur, TObject)

  // With a file name: the file is written from its start over the old content (not truncated),
  // created when missing; a memory stream when that fails or no name is given.
  explicit TCustomTraceur(const std::string& nomFichier = {});
  ~TCustomTraceur() override;

  // The line of the value (the name is not written).
  virtual std::string OuvrirElement(const std::string& nom, const std::string& valeur);
  // Formats one line, appends it to the stream and answers it; an empty text writes nothing.
  virtual std::string FormaterLigne(const std::string& texte);
  // printf-style formatting, then FormaterLigne.
  virtual std::string FormaterLigneFormat(const char* format, ...) __attribute__((format(printf, 2, 3)));
  // The empty text.
  virtual std::string FermerElement(const std::string& nom);
  // FormaterLigne of `nom = valeur`.
  virtual std::string FormaterAttribut(const std::string& nom, const std::string& valeur);

  int32_t Niveau() const noexcept { return niveau_; }
  void AffecterNiveau(int32_t niveau) noexcept { niveau_ = niveau < 0 ? 0 : niveau; }
  int32_t Indentation() const noexcept { return indentation_; }
  // Empties a memory stream; rewinds and cuts a file stream.
  void ViderFlux();
  TFlux& Flux() noexcept { return *flux_; }

 private:
  int32_t niveau_ = 0;
  int32_t indentation_ = 2;
  TFlux* flux_ = nullptr;
};

class TTraceurTexte : public TCustomTraceur {
  KORVALE_CLASSE(TTraceurTexte, TCustomTraceur)
  using TCustomTraceur::TCustomTraceur;
  std::string OuvrirElement(const std::string& nom, const std::string& valeur) override;
  std::string FermerElement(const std::string& nom) override;
};

// Owns the default tracer (a memory TCustomTraceur), created on first use.
class TTraceurParDefaut : public TClasseFinalisable {
 public:
  static TCustomTraceur* Donner();
  static void Finaliser();
};
inline TCustomTraceur* DonnerTraceurParDefaut() { return TTraceurParDefaut::Donner(); }

// The trace of a traceable object: the element "classe" named `nomClasse`, holding, one level
// deeper, what `contenu` writes (its own text, then its content). The default tracer stands in
// for a missing one.
template <class FContenu>
std::string TracerElementClasse(TCustomTraceur* traceur, const std::string& nomClasse, FContenu&& contenu) {
  if (!traceur) traceur = DonnerTraceurParDefaut();
  std::string texte = traceur->OuvrirElement("classe", nomClasse);
  traceur->AffecterNiveau(traceur->Niveau() + 1);
  texte += contenu(traceur);
  traceur->AffecterNiveau(traceur->Niveau() - 1);
  texte += traceur->FermerElement("classe");
  return texte;
}

class ITracable : public virtual IInterface {
 public:
  static constexpr TGUID IID = GuidDe("{454F9B8B-6D59-4B4D-A0D5-0B40AFB5F880}");
  virtual bool EstTracable() = 0;
  virtual void DefinirTracable(bool tracable) = 0;
  // The text of the object's own properties.
  virtual std::string DonnerTexteTrace(TCustomTraceur* traceur) = 0;
  // The text of its contents; `options` is passed on unchanged to the contents.
  virtual std::string TracerContenu(uint8_t options, TCustomTraceur* traceur) = 0;
  // The whole dump (no tracer: the default one).
  virtual std::string Tracer(uint8_t options, TCustomTraceur* traceur) = 0;
  // The whole dump with the default tracer and no options.
  virtual std::string DonnerTexte() = 0;

 protected:
  ~ITracable() = default;
};

class TCustomTracable : public TObjetInterfacable, public virtual ITracable {
  KORVALE_CLASSE(TCustomTracable, TObjetInterfacable)

  explicit TCustomTracable(IInterface* conteneur = nullptr, bool detruireAZero = false)
      : TObjetInterfacable(conteneur, detruireAZero) {}

  bool EstTracable() override { return tracable_; }
  void DefinirTracable(bool tracable) override { tracable_ = tracable; }
  std::string DonnerTexteTrace(TCustomTraceur*) override { return {}; }
  std::string TracerContenu(uint8_t, TCustomTraceur*) override { return {}; }
  std::string Tracer(uint8_t options, TCustomTraceur* traceur) override;
  std::string DonnerTexte() override { return Tracer(0, DonnerTraceurParDefaut()); }

 protected:
  bool DonnerInterface(const TGUID& iid, IInterface*& sortie) override;

 private:
  bool tracable_ = true;
};

}  // namespace korvale
