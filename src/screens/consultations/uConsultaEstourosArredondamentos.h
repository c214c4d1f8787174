#pragma once
// The list screens of the grid's menu "Consultar estouros" and "Consultar arredondamentos": the
// overflows and roundings the stored payrolls of the employee on screen carried, month by month.
#include "platform/ombrel/uRHTypes.h"
#include "screens/kit/uTela.h"

#include <string>

namespace folha {

class TfrConsultaCarregados : public TTela {
public:
    //! prEstouros: the overflows (else the roundings) of the company and employee (0: every one).
    TfrConsultaCarregados(TComponent *prOwner, bool prEstouros);
    std::string ClassName() const override { return FEstouros ? "TfrConsultaEstouros" : "TfrConsultaArredondamentos"; }
    //! Reads the list of the employee on the opening screen (its company and employee edits).
    void Carrega(int prEmpresa, int prColaborador);
    void FormClose();
    TGradeVisao lvLista;
    TComponent *FDono; //!< the screen it opened over (not its owner: a host closes the two apart)

private:
    bool FEstouros;
};

class TListaVerbasGrid;

//! "Origem das verbas...": where each pay item of the calculation on the grid came from.
class TfrConsultaOrigemVerbas : public TTela {
public:
    explicit TfrConsultaOrigemVerbas(TComponent *prOwner) : TTela(nullptr), FDono(prOwner) {
        Caption = "Origem das verbas";
    }
    std::string ClassName() const override { return "TfrConsultaOrigemVerbas"; }
    void Carrega(const TListaVerbasGrid &prLista);
    void FormClose();
    TGradeVisao lvLista;
    TComponent *FDono; //!< the grid it opened over
};

} // namespace folha
