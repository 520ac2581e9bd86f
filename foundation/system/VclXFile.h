#pragma once
// TMultiFichier holds one TFichier per open base, in adding order, with a current base
// (-1 before the first file). Its three notification handlers are given to every file,
// present and future. Every operation accepts a null component (static forms below), and
// an invalid index reads as empty and changes nothing.
// Thread-safety: main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/system/VclFichi.h"

namespace korvale {

class TMultiFichier {
public:
    using TIndexEvent = std::function<void(int32_t indice)>;

    TMultiFichier() = default;
    TMultiFichier(const TMultiFichier&) = delete;
    TMultiFichier& operator=(const TMultiFichier&) = delete;

    // Appends a file wired to the handlers; the first one becomes current.
    static void AjouterFichier(TMultiFichier* m);
    // 0 removed, 1 null component, 2 invalid index, 3 no file.
    static int32_t EnleverFichier(TMultiFichier* m, int32_t indice);
    static int32_t DonnerNombreFichiers(const TMultiFichier* m);
    static int32_t DonnerIndiceCourant(const TMultiFichier* m);
    static std::string DonnerNomFichier(const TMultiFichier* m, int32_t indice);
    static std::string DonnerRepertoire(const TMultiFichier* m, int32_t indice);
    static bool EstCharge(const TMultiFichier* m, int32_t indice);
    static bool EstModifie(const TMultiFichier* m, int32_t indice);
    static void AffecterNomFichier(TMultiFichier* m, int32_t indice, const std::string& nom);
    static void AffecterRepertoire(TMultiFichier* m, int32_t indice, const std::string& dossier);
    static void AffecterCharge(TMultiFichier* m, int32_t indice, bool v);
    static void AffecterModifie(TMultiFichier* m, int32_t indice, bool v);

    void AffecterIndiceCourant(int32_t indice) { indiceCourant_ = indice; }
    TFichier* Fichier(int32_t indice) const;

    void AffecterSurChargement(TNotificationFichier e);
    void AffecterSurModificationBase(TNotificationFichier e);
    void AffecterSurNomFichier(TNotificationFichier e);
    TIndexEvent SurEnleverBase;
    TIndexEvent SurAjouterBase;

private:
    int32_t indiceCourant_ = -1;
    std::vector<std::unique_ptr<TFichier>> fichiers_;
    TNotificationFichier surChargement_;
    TNotificationFichier surModificationBase_;
    TNotificationFichier surNomFichier_;
};

}  // namespace korvale
