#pragma once
// The networked bases of the process, by base index: 0 is the base served, the others are
// auxiliary bases opened beside it (read only). The array owns its bases; a slot is empty until
// the base of that index is first asked for, and `LibererNetBase` empties it again.
//
// The server's rule of creation (`CreerNetBaseRadirir`): index 0 is the server's base (a
// single-station work session, the control object with the base parameters); any other index an
// auxiliary base without work session.
//
// One process-wide array (`DonnerApplicationNetlib`), main thread only; its bases are freed by
// `LibererNetBases` (the application's end) or one by one.
#include <cstdint>
#include <functional>
#include <vector>

namespace korvale {

class TNetBase;
class TErreur;
class TKorNetBaseAuxiliaire;

class TApplicationNetlib {
 public:
  using TFabriqueNetBase = std::function<TNetBase*(int32_t indice)>;
  // `fabrique`: how a missing base is made (the server's rule when none is given).
  explicit TApplicationNetlib(TFabriqueNetBase fabrique = {});
  ~TApplicationNetlib();
  TApplicationNetlib(const TApplicationNetlib&) = delete;
  TApplicationNetlib& operator=(const TApplicationNetlib&) = delete;

  // The base of that index: the array grows to hold it and an empty slot is filled by the
  // maker. None for a negative index (or when the maker makes none).
  TNetBase* DonnerNetBase(int32_t indice);
  // Frees the base of that index and empties its slot; the temporary error "NetBase déjà
  // libérée" when there is none, else none.
  TErreur* LibererNetBase(int32_t indice);
  bool ExisteNetBase(int32_t indice) const;
  int32_t DonnerNombreEmplacements() const { return static_cast<int32_t>(bases_.size()); }
  // Frees every base, from index 0 up, and empties the array.
  void LibererNetBases();

 private:
  TFabriqueNetBase fabrique_;
  std::vector<TNetBase*> bases_;
};

// The server's rule: TKorNetBaseRadirir for index 0, CreerNetBaseAuxiliaire for the others.
TNetBase* CreerNetBaseRadirir(int32_t indice);
TKorNetBaseAuxiliaire* CreerNetBaseAuxiliaire(int32_t indice);

// The process's array (the server's rule).
TApplicationNetlib& DonnerApplicationNetlib();
inline TNetBase* DonnerNetBase(int32_t indice) { return DonnerApplicationNetlib().DonnerNetBase(indice); }
inline TErreur* LibererNetBase(int32_t indice) { return DonnerApplicationNetlib().LibererNetBase(indice); }
inline bool ExisteNetBase(int32_t indice) { return DonnerApplicationNetlib().ExisteNetBase(indice); }

}  // namespace korvale
