/*
 * Writes, reads and deletes the item rows of self-employed services. Inserts are only queued:
 * PrepareGravacao empties the queue, PostVerbas adds to it, and CommitVerbasAutonomo gives the
 * statements to the caller, who has to run them. Deleting and selecting go by the service's key
 * and do not touch the queue.
 */
#include "payroll/other/selfemployed/uVerbasCalculoAutonomoDBMGR.h"

#include "payroll/other/selfemployed/uCalculoServicoAutonomo.h"
#include "payroll/other/selfemployed/uImportacaoLanServTercCSVDBMgr.h"
#include "platform/Exceptions.h"
#include "platform/StringUtils.h"
#include "platform/jovconn/uConexao.h"

namespace folha {

namespace {
// The flag columns hold text, and these are the spellings that Verdade reads back.
const char *Flag(bool b) { return b ? "TRUE" : "FALSE"; }
} // namespace

// Null counts as false, and so does any text other than TRUE; case and surrounding spaces do not
// matter.
bool TVerbasCalculoAutonomo::Verdade(const char *prColuna) {
    const TField f = FN(prColuna);
    return !f.IsNull() && UpperCase(Trim(f.AsString())) == "TRUE";
}

std::unique_ptr<TVerbasCalculoAutonomoMGR> TVerbasCalculoAutonomoMGR::CreateMgr(TComponent *prOwner, bool prCad) {
    std::unique_ptr<TVerbasCalculoAutonomoMGR> m(
        new TVerbasCalculoAutonomoMGR(prOwner, prCad ? "dmRHCadastro" : "dmRHConsulta"));
    m->Inicializa();
    return m;
}

// Inserts still queued are lost here, so this must not run between PostVerbas and
// CommitVerbasAutonomo.
bool TVerbasCalculoAutonomoMGR::Inicializa() {
    TVerbasCalculoAutonomo::Inicializa();
    FCalculoLancamento = false;
    FInsert.Clear();
    return true;
}

void TVerbasCalculoAutonomoMGR::PrepareGravacao() { FInsert.Clear(); }

// Each item of the list becomes a row with no test of its value, so the list must already hold
// only what is to be stored.
void TVerbasCalculoAutonomoMGR::PostVerbas(const TServicoCalculado &s) {
    for (const TItemServicoAutonomo &i : s.Itens)
        FInsert.Add("insert into QRHF_BASE_ITEMS_CALCTERC (BDCODEMP, BDCODTER, BDCODSERV, BDCODVER, BDREFERENCIA, "
                    "BDVALOR, BDORVERBATERC, BDIGNFORREF, BDIGNFORVAL) values (?, ?, ?, ?, ?, ?, ?, ?, ?)",
                    {Variant(s.CodEmp), Variant(s.CodTer), Variant(s.CodServ), Variant(i.Verba), Variant(i.Referencia),
                     Variant(i.Valor), Variant(i.Origem), Variant(Flag(i.IgnForRef)), Variant(Flag(i.IgnForVal))});
}

// The queue is moved out, not copied; PrepareGravacao clears it before the next run.
TListaScript TVerbasCalculoAutonomoMGR::CommitVerbasAutonomo() {
    TListaScript r;
    r.AddAll(std::move(FInsert));
    return r;
}

void TVerbasCalculoAutonomoMGR::Delete_ProcessoCalculo(int prEmp, int prAut, int prServico) {
    ConexaoAtual()->Execute("delete from QRHF_BASE_ITEMS_CALCTERC where BDCODEMP = ? and BDCODTER = ? and "
                            "BDCODSERV = ?",
                            {Variant(prEmp), Variant(prAut), Variant(prServico)});
}

// The month is looked up from the service's registration, so stored items cannot be read for a
// service that is no longer registered: that case throws.
void TVerbasCalculoAutonomoMGR::Select_Verbas_CalcInd(int prEmp, int prAut, int prServico) {
    // The service's reference month: that of its date.
    TLancamentoServicoMGR::TDadosServico d;
    if (!TLancamentoServicoMGR::getDadosServico(prEmp, prAut, prServico, d))
        throw EDadosInvalidos("O serviço " + std::to_string(prServico) + " do autônomo " + std::to_string(prAut) +
                              " não está cadastrado na empresa " + std::to_string(prEmp));
    CommandText("select * from SPRH_CALC_AUTONOMO(?, ?, ?, ?)",
                {Variant(prEmp), Variant(prAut), Variant(d.Referencia), Variant(prServico)});
}

} // namespace folha
