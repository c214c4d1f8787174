#pragma once
// The check of the mirror-item configuration (QRH_BASE_TCALCVESP) of a calculation's items: an item
// that the configuration makes a mirror of another must itself be mirrored into the later kinds that
// map it (the 13th salary's items into the complement, the complement's into the complementary
// payroll). One that is not would be left out of that kind without a word; the check reports it.
#include "platform/TComponent.h"
#include "platform/ombrel/uRHTypes.h"

#include <map>
#include <set>
#include <string>
#include <utility>

namespace folha {

class TInconsistencias_JOV;
class TVerbasCalc;

class TVerificaEspelhosVerba : public TComponent {
public:
    //! prComponente: the screen (or, without one, the host object) the check runs for; not owned.
    explicit TVerificaEspelhosVerba(TComponent *prComponente);
    std::string ClassName() const override { return "TVerificaEspelhosVerba"; }

    void SetEmpresa(int prCodEmp) { FCodEmp = prCodEmp; }
    void SetVerbas(TVerbasCalc *prVerbas) { FVerbas = prVerbas; }
    void SetTipoCalculo(TTiposCalculoRH prTipos) { FTiposCalculo = prTipos; }
    void SetInconsistencias(TInconsistencias_JOV *prLista) { FInconsistencias = prLista; }
    TComponent *GetComponente() const { return FComponente; }

    //! Reports, once per company, item and calculation type, each mirror item of the list without a
    //! mirror row of its own for one of the calculation types: an attention in the inconsistency list,
    //! a warning dialog without one. The configuration is read at the first check.
    void Execute();

    //! Name of a calculation type in the messages ("5 - Complemento do 13º Salário").
    static std::string DescricaoTipoCalculo(TTipoCalculoRH prTipo);

private:
    void Carrega();

    TComponent *FComponente;
    int FCodEmp = 0;
    TVerbasCalc *FVerbas = nullptr;
    TTiposCalculoRH FTiposCalculo;
    TInconsistencias_JOV *FInconsistencias = nullptr;
    bool FCarregado = false;
    std::set<int> FEspelhos;                                 //!< items some row makes a mirror (BDCODVERCVE)
    std::map<int, std::set<int>> FTiposDaBase;               //!< by base item (BDCODVER): the types it is mirrored for
    std::set<std::pair<int, std::pair<int, int>>> FAvisados; //!< company, item and type already reported
};

} // namespace folha
