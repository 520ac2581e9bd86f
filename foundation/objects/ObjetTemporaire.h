#pragma once
// Temporary objects: objects without a clear owner, freed by the garbage collector at the next
// idle turn of the thread that made them temporary.
//
// Rules:
//  1. Created temporary (or made so with DefinirTemporaire(true)), an object joins the calling
//     thread's collector list once; the next collection frees it, newest first.
//  2. DefinirTemporaire(false) takes it out: whoever did that now owns it.
//  3. Freeing a temporary object explicitly takes it out first; it is never freed twice.
//  4. The flag changes only through the collector's marking (IMarqueTemporaire).
#include "foundation/objects/ObjetInterfacable.h"

namespace korvale {

class ITemporaire : public virtual IInterface {
 public:
  static constexpr TGUID IID = GuidDe("{397ECA05-205C-468F-B884-4B81E979DA40}");
  virtual bool EstTemporaire() = 0;
  virtual void DefinirTemporaire(bool temporaire) = 0;

 protected:
  ~ITemporaire() = default;
};

class IMarqueTemporaire : public virtual IInterface {
 public:
  static constexpr TGUID IID = GuidDe("{8638122B-7032-4D53-891D-9CAB88D654E1}");
  virtual void MarquerTemporaire(bool temporaire) = 0;

 protected:
  ~IMarqueTemporaire() = default;
};

class TObjetTemporaire : public TObjetInterfacable, public virtual ITemporaire, public virtual IMarqueTemporaire {
  KORVALE_CLASSE(TObjetTemporaire, TObjetInterfacable)

  TObjetTemporaire(bool temporaire, IInterface* conteneur, bool detruireAZero);
  ~TObjetTemporaire() override;

  bool EstTemporaire() override { return temporaire_; }
  void DefinirTemporaire(bool temporaire) override;
  void MarquerTemporaire(bool temporaire) override { temporaire_ = temporaire; }

 protected:
  bool DonnerInterface(const TGUID& iid, IInterface*& sortie) override;

 private:
  bool temporaire_ = false;
};

// The collector's entry points used by temporary objects (the service of RamasseMiettes.h).
bool AjouterAuRamasseMiettes(TObject* objet);
bool RetirerDuRamasseMiettes(TObject* objet);
// One collection of the calling thread's temporary objects, newest first.
void ExecuterRamasseMiettes();
// Number of temporary objects registered by the calling thread.
int NombreObjetsTemporaires();

}  // namespace korvale
