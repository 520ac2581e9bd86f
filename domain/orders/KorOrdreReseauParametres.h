#pragma once
// Broadcast orders and the base-parameter orders.
//
// `TOrdreDBReseauDiffusable`: a request that, once processed where the base is, sends a copy of
// itself to every logged client (no answer awaited) so that each applies the same change to its
// own copy of the parameters. Parameter 2 `Diffusable` (Boolean) is true after creation; the
// copies carry false, so a client that processes one sends nothing again. A failure to send is
// reported in `ResultatTraiter` (attached under an error already there); the change stays.
//
// `TKorOrdreReseauParametres` runs on the current base (in the server process it is processed in
// place) and decides after processing, whatever happens inside never raising:
//   - on the domain base (its control object does not save parameters of its own): the base's
//     work session is marked modified, then the order broadcasts;
//   - otherwise, with the base's option bit 4 set: nothing more; else the base's parameters file
//     writes itself when it has pending changes; a failed write is put in `ResultatTraiter` and
//     nothing is broadcast; else the order broadcasts.
//
// The two parameter orders carry their value as raw bytes after the inherited parameters: the
// half-board word (2 bytes, meals at midday in its low byte, in the evening in its high byte)
// and the absence-display byte. Their processing stores the value in the current base's record.
// Main thread only.
#include <cstdint>
#include <functional>

#include "foundation/objects/Crochets.h"
#include "foundation/objects/Formatter.h"
#include "network/orders/RequeteReseau.h"

namespace korvale {

class INetFichierParametres;
class ISessionDeTravail;

class TOrdreDBReseauDiffusable : public TRequeteReseau {
  KORVALE_CLASSE(TOrdreDBReseauDiffusable, TRequeteReseau)
  KORVALE_PROPRIETES(TOrdreDBReseauDiffusable, TRequeteReseau,
                     {"Diffusable", "Boolean", tkEnumeration, nullptr, 2, true})
 public:
  using TRequeteReseau::TRequeteReseau;
  TOrdreDBReseauDiffusable();
  bool Diffusable();
  void DefinirDiffusable(bool valeur);
  void ApresTraiter() override;
  void EcrireRequete(IFormatter& formatter, TModeSerialisation mode) override;
  void LireRequete(IFormatter& formatter, TModeSerialisation mode) override;

 protected:
  // Sends the copy to the logged clients (algorithm of the class comment).
  void Diffuser();

 private:
  bool diffusablePret_ = false;
};

class TKorOrdreReseauParametres : public TOrdreDBReseauDiffusable {
  KORVALE_CLASSE(TKorOrdreReseauParametres, TOrdreDBReseauDiffusable)
 public:
  using TOrdreDBReseauDiffusable::TOrdreDBReseauDiffusable;
  void ApresTraiter() override;
  IPtr<IBaseDeDonnees> DonnerBase() override;
};

// What a parameter order asks of the current base after processing. The default reads the
// current base (the domain base: no saving of its own); tests install theirs.
struct TEtatBaseParametres {
  bool SauvegardeParametres = false;  // the control object's parameter-saving flag
  uint8_t Options = 0;                // the base's option byte (bit 4: value 4)
  INetFichierParametres* Fichier = nullptr;
  ISessionDeTravail* Session = nullptr;
};
// What the order reads of the base (a test's own state; none installed: the current base's).
TCrochetUnique<TEtatBaseParametres()>& EtatBaseParametres();

// One parameter order: its value travels as raw bytes after the inherited parameters; its
// processing hands it to `D::Appliquer`. `D` gives `NomClasse`, `TValeur` (uint8_t or uint16_t)
// and `Appliquer(valeur)`.
template <class D>
class TOrdreParametreSurModele : public TKorOrdreReseauParametres {
  KORVALE_CLASSE_NOMMEE(TOrdreParametreSurModele, TKorOrdreReseauParametres, D::NomClasse)
 public:
  using TValeur = typename D::TValeur;
  using TKorOrdreReseauParametres::TKorOrdreReseauParametres;
  explicit TOrdreParametreSurModele(TValeur valeur) : valeur_(valeur) {}
  TValeur Valeur() const noexcept { return valeur_; }
  void EcrireRequete(IFormatter& formatter, TModeSerialisation mode) override {
    TKorOrdreReseauParametres::EcrireRequete(formatter, mode);
    if constexpr (sizeof(TValeur) == 2)
      formatter.EcrireWord(valeur_);
    else
      formatter.EcrireByte(valeur_);
  }
  void LireRequete(IFormatter& formatter, TModeSerialisation mode) override {
    TKorOrdreReseauParametres::LireRequete(formatter, mode);
    if constexpr (sizeof(TValeur) == 2)
      formatter.LireWord(valeur_);
    else
      formatter.LireByte(valeur_);
  }
  TResultat* Traiter() override {
    D::Appliquer(valeur_);
    return nullptr;
  }

 private:
  TValeur valeur_ = 0;
};

// The half-board word (low byte the midday meal, high byte the evening meal).
struct TParametreDemiPension {
  static constexpr const char* NomClasse = "TOrdreModifierParametresDemiPensionSurModele";
  using TValeur = uint16_t;
  static void Appliquer(uint16_t valeur);
};
// The absence-display byte.
struct TParametreAffichageAbsence {
  static constexpr const char* NomClasse = "TOrdreModifierParametresAffichageAbsenceSurModele";
  using TValeur = uint8_t;
  static void Appliquer(uint8_t valeur);
};
using TOrdreModifierParametresDemiPensionSurModele = TOrdreParametreSurModele<TParametreDemiPension>;
using TOrdreModifierParametresAffichageAbsenceSurModele = TOrdreParametreSurModele<TParametreAffichageAbsence>;

// Runs the half-board order with `valeur` (result not examined).
void ModifierParametresDemiPension(uint16_t valeur);
// The absence-display byte of the current base: through its order when it changes.
void ModifierParametreAffichageAbsence(uint8_t valeur);

// ---- Byte helpers over parameter fields ----
// Byte (indice AND 0x7F) of `octets` (of `taille` bytes); 0 beyond them.
uint8_t LireOctetParIndice(const uint8_t* octets, size_t taille, uint32_t indice);
// Byte (indice AND 0x7F) := valeur: nothing when already equal; on the current base's
// half-board word through its broadcast order (byte 0 or 1 of a copy of the word); elsewhere
// locally. An index beyond the bytes is refused (false, nothing written).
bool EcrireOctetParIndice(uint8_t* octets, size_t taille, uint32_t indice, uint8_t valeur);
inline const void* IdentiteOctets(const void* octets) { return octets; }

// Registers the order classes (start-up, after the orders' start-up).
void InitialiserOrdresParametres();

}  // namespace korvale
