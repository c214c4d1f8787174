#pragma once
// The process that launches an included pay item, with its validity and formulas, for every employee
// of the filters: the item and the dates are checked before it starts. The leaf here writes the
// launches into the employees' included items (QRHF_EMP_TVSCOL), all in one transaction.
#include "screens/kit/uCadastro_Padrao_JOV.h"
#include "screens/kit/uProcesso_Padrao_JOV.h"
#include "screens/launch/uEditsLancamentoVerba.h"

namespace folha {

class TfrProcessoLancaVerbasSim : public TfrProcesso_Padrao_JOV, public TEditsLancamentoVerba {
public:
    explicit TfrProcessoLancaVerbasSim(TComponent *prOwner);
    std::string ClassName() const override { return "TfrProcessoLancaVerbasSim"; }

    TPainelTexto lbFormulaReferencia, lbFormulaValor, lbFormulaReferenciaAux;
    TCampoTela edFormulaReferencia, edFormulaValor, edFormulaReferenciaAux;
    bool FDAOVerbasCriado = false;

    void CreateDAO() { FDAOVerbasCriado = true; }
    bool ValidaData(int prDia, int prMes, int prAno);
    //! "DD/MM/AAAA" of the first and last dates; an empty year as "0000".
    std::string GetDataIni() const;
    std::string GetDataFim() const;
    bool PodeIniciarProcesso() override;
};

//! The leaf: every employee of the filters of the company gets the item.
class TfrProcessoLancaVerbasSimColaboradores : public TfrProcessoLancaVerbasSim {
public:
    explicit TfrProcessoLancaVerbasSimColaboradores(TComponent *prOwner) : TfrProcessoLancaVerbasSim(prOwner) {}
    std::string ClassName() const override { return "TfrProcessoLancaVerbasSimColaboradores"; }
    std::string GetSqlProcesso() override;
    void InicioProcesso() override;
    void Processo() override;
    void FimProcesso() override;
    int FLancados = 0;

private:
    bool FAberta = false;
};

} // namespace folha
