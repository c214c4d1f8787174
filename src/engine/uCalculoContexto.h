#pragma once
// The managers of a calculation's context that belong to other parts of the system and have no
// data of their own yet: each is created and selected exactly as the calculation does it, and
// answers empty (an open data set with no rows) until the part that owns its table fills it.
// When that part lands, its class replaces the one here under the same name.
//
// The managers that already read their tables (the minimum wage, the family-allowance brackets,
// the mirror-item configuration, the instalments, the write-off configuration, the
// participation-account companies, the IRRF record, the stored intermittent payroll, the vacation items,
// the pay items included and excluded by level, and the HR package's employee-level items, alimony per
// dependant and union percentages) live with their tables.
#include "engine/uFeriasVerbasDBMGR.h"
#include "engine/uFolhaIntDBMGR.h"
#include "engine/uListaVerbasValOpSaudeCalculo.h"
#include "engine/uQRHF_CALC_IR_DETALHAMENTODBMGR.h"
#include "engine/uQRHF_EMP_TLANBANCOHORASDBMGR.h"
#include "engine/uVerbaFNDBMGR.h"
#include "foundation/uFichaIRRFMGR.h"
#include "foundation/uFolhaTypes.h"
#include "foundation/uQRHF_EMP_TADSAL_FIXODBMGR.h"
#include "foundation/uVerbasNaoColDBMGR.h"
#include "foundation/uVerbasNaoCustoDBMGR.h"
#include "foundation/uVerbasNaoEmpDBMGR.h"
#include "foundation/uVerbasNaoFucDBMGR.h"
#include "foundation/uVerbasNaoPResDBMGR.h"
#include "foundation/uVerbasNaoSindDBMGR.h"
#include "foundation/uVerbasSimCustoDBMGR.h"
#include "foundation/uVerbasSimEmpDBMGR.h"
#include "foundation/uVerbasSimFucDBMGR.h"
#include "foundation/uVerbasSimPResDBMGR.h"
#include "foundation/uVerbasSimSindDBMGR.h"
#include "platform/TDateTime.h"
#include "platform/jovcomp/uTabela.h"
#include "platform/jovcomp/uUtilPBM.h"
#include "platform/jovconn/uUtilGlobal.h"
#include "platform/ombrel/uQRH_EMP_TPBM_RECMGR.h"

#include <string>

namespace folha {

class TCalculo;

namespace contexto {

//! A manager of the context whose selects load nothing yet.
class TMgrVazio : public TDAOFactory {
public:
    TMgrVazio(TComponent *owner, const char *data_set, const char *table)
        : TDAOFactory(owner, "dmFolhaEmpresaConsulta", data_set, table) {}
    //! Answers empty: the selects of the context only reach this.
    void AbreVazio() {
        EsvaziaLinhas();
        FSelecionado = true;
    }
    //! Some select of the context ran on it.
    bool Selecionado() const { return FSelecionado; }

private:
    bool FSelecionado = false;
};

template <class M> M *Cria(TComponent *owner) {
    auto *m = new M(owner);
    m->Inicializa();
    return m;
}

} // namespace contexto

#define FOLHA_MGR_VAZIO(CLASSE, DATASET, TABELA)                                                                       \
    explicit CLASSE(TComponent *owner) : contexto::TMgrVazio(owner, DATASET, TABELA) {}                                \
    std::string ClassName() const override { return #CLASSE; }                                                         \
    static CLASSE *CreateMgr(TComponent *prOwner, bool = false, bool = false) {                                        \
        return contexto::Cria<CLASSE>(prOwner);                                                                        \
    }

#undef FOLHA_MGR_VAZIO

} // namespace folha
