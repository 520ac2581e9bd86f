// Malformed streams never crash a reader: random bytes, and valid streams with random damage,
// read through every kind of operation, answer -1 or raise the design's exceptions.
#include <gtest/gtest.h>

#include <random>

#include "foundation/objects/Exception.h"
#include "foundation/objects/Fondation.h"
#include "foundation/objects/ObjetSerialisable.h"
#include "foundation/text/BinaryFormatter.h"

namespace korvale {

class TEssaiRobuste : public TObjetSerialisable {
  KORVALE_CLASSE(TEssaiRobuste, TObjetSerialisable)
  using TObjetSerialisable::TObjetSerialisable;
  // Owns the nested object; a read that failed leaves enfant null, which delete accepts.
  ~TEssaiRobuste() override { delete enfant; }
  void Ecrire(IFormatter& f, TModeSerialisation mode) override {
    TObjetSerialisable::Ecrire(f, mode);
    f.EcrireString(texte);
    f.EcrireWideString(large);
    f.EcrireObjet(static_cast<TObject*>(enfant), mode);
  }
  void Lire(IFormatter& f, TModeSerialisation mode) override {
    TObjetSerialisable::Lire(f, mode);
    // Turns a -1 into an exception when the formatter is set not to raise. Damaged bytes can name
    // this class again inside itself, and stopping here when the text is unreadable ends that
    // nesting.
    if (f.LireString(texte) == -1) throw EReadError("texte");
    f.LireWideString(large);
    enfant = f.LireObjetInstance(mode);
  }
  std::string texte;
  std::u16string large;
  TObject* enfant = nullptr;
};

namespace {

template <class F>
void LireAuHasard(const std::string& octets, bool lever) {
  F f(new TFluxMemoire(octets), true);
  f.LeverExceptions = lever;
  std::string nom;
  int32_t entier;
  std::u16string large;
  TGUID guid;
  TClasse classe;
  try {
    if (TObject* o = f.LireObjetInstance(Mode<TFSComplet>())) o->Free();
  } catch (const Exception&) {
  }
  // Second pass from the start over the same bytes: results are ignored, so later reads also run
  // after one that answered -1.
  f.DonnerFlux()->DefinirPosition(0);
  try {
    for (int i = 0; i < 8; ++i) {
      f.OuvrirBlocLecture(nom);
      f.LireInteger(entier);
      f.LireWideString(large);
      f.LireGuid(guid);
      f.LireClasse(classe);
      f.FermerBlocLecture();
    }
  } catch (const Exception&) {
  }
}

TEST(RobustesseFormatter, RandomAndDamagedStreams) {
  InitialiserFondation();
  TObjetSerialisable::DonnerMetaInfo(TEssaiRobuste::ClasseStatique());
  // Fixed seed, so a failing stream comes back identically on the next run.
  std::mt19937 alea(20261213);
  // A valid nested object to damage.
  auto* racine = new TEssaiRobuste(false, nullptr, false);
  racine->texte = "racine";
  racine->large = u"\u00E9t\u00E9";
  racine->enfant = new TEssaiRobuste(false, nullptr, false);
  TBinaryFormatter ecrivain;
  ecrivain.EcrireObjet(static_cast<TObject*>(racine), Mode<TFSComplet>());
  racine->Free();
  const std::string valide = static_cast<TFluxMemoire*>(ecrivain.DonnerFlux())->Texte();

  for (int essai = 0; essai < 3000; ++essai) {
    std::string octets;
    if (essai % 2) {
      octets = valide;
      // 1 to 4 bytes are overwritten, and about one stream in three is then cut, possibly down to
      // nothing.
      const int degats = 1 + static_cast<int>(alea() % 4);
      for (int d = 0; d < degats; ++d) octets[alea() % octets.size()] = static_cast<char>(alea());
      if (alea() % 3 == 0) octets.resize(alea() % octets.size());
    } else {
      octets.resize(alea() % 64);
      // About a quarter of the bytes are 0xFF, giving negative or huge lengths; the others stay
      // below 16, so that some lengths are small enough for reading to go on.
      for (char& c : octets) c = static_cast<char>(alea() % 4 == 0 ? 0xFF : alea() % 16);
    }
    const bool lever = alea() % 2;
    // Both formatters get the same bytes and the same error mode.
    LireAuHasard<TBinaryFormatter>(octets, lever);
    LireAuHasard<TBinaryFormatterWithSize>(octets, lever);
  }
  ExecuterRamasseMiettes();
}

}  // namespace
}  // namespace korvale
