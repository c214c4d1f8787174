// Demo section: the FGTS individualisation of January 2026. The month's payroll has employees split
// among the service takers' works and an apprentice at 2 %: each payroll rounded its employee's FGTS
// apart, while the guide takes the sum of the bases at each rate cut to two decimals. The run corrects
// the stored FGTS to that cent, per rate, and shows the totals before and after; then three workers'
// FGTS Digital amounts of the month are recorded (as the portal calculated them, worker by worker) and
// listed beside the FGTS the payrolls now hold. Run again, nothing is left to change.
#include "Command.h"

#include "platform/ReferenciaTexto.h"
#include "platform/Rounding.h"
#include "returns/fgts/uIndividualizacaoFGTS.h"
#include "returns/fgts/uQRHF_EMP_FGTSDIG_TRABDB.h"

#include <cstdio>
#include <iostream>
#include <memory>

namespace folha::app {
namespace demo_individualizacao_fgts {

constexpr int kCompetencia = 202601;

void MostraIndividualizacao() {
    const TResultadoIndividualizacaoFGTS r = TIndividualizacaoFGTS::Executa(kCompetencia, {1});
    for (const TEmpresaIndividualizada &e : r.Empresas) {
        std::printf("  Empresa %d, código de recolhimento %d\n", e.Empresa, e.CodigoRecolhimento);
        for (const TTotalPercentualFGTS &t : e.Percentuais)
            std::printf("  %5s %%: base %12s  FGTS da guia %10s  gravado antes %10s  depois %10s\n",
                        t.Percentual.ToString(2).c_str(), t.Base.ToString(2).c_str(),
                        t.FGTSCalculado.ToString(2).c_str(), t.FGTSAntes.ToString(2).c_str(),
                        t.FGTSDepois.ToString(2).c_str());
        if (e.Colaboradores.empty())
            std::printf("  (nenhum centavo a acertar: as folhas já somam o FGTS da guia)\n");
        for (const TFGTSColaborador &c : e.Colaboradores)
            std::printf("    colaborador %3d %-14s FGTS %9s  férias %8s  13º rescisão %8s\n", c.CodCol,
                        c.CodTPCC >= 0 ? ("tomador " + std::to_string(c.CodTPCC)).c_str() : "folha normal",
                        c.FN.ToString(2).c_str(), c.FE.ToString(2).c_str(), c.FGTS13FN.ToString(2).c_str());
    }
}

//! The portal's amounts of a worker: the month's base at his rate, rounded to the cent.
void RegistraFGTSDigital(TQRHF_EMP_FGTSDIG_TRABMGR &m, int prCol) {
    const TFGTSFolhaTrabalhador folha = TQRHF_EMP_FGTSDIG_TRABMGR::FGTSFolha(1, prCol, kCompetencia);
    if (!m.AppendTrabalhador(1, prCol, kCompetencia, kCompetencia))
        return;
    const Currency fgts = MulDiv(folha.Base, folha.Percentual, Currency::FromUnits(100), 2);
    m.SetTIPODEP("Mensal");
    m.SetVCTODEB(TDateTime::EncodeDate(2026, 2, 20));
    m.SetBASEREMUNTOTAL(folha.Base);
    m.SetVALORFGTS(fgts);
    m.SetTOTAL(fgts);
    m.SetORIGEM("Demonstração");
    m.Post();
}

void ShowIndividualizacao() {
    MostraIndividualizacao();
    std::unique_ptr<TQRHF_EMP_FGTSDIG_TRABMGR> m(TQRHF_EMP_FGTSDIG_TRABMGR::CreateMgr(nullptr, true));
    m->SelectCompetencia("BDCODEMP = 1", kCompetencia);
    if (m->IsEmpty()) {
        // An employee split among the takers, one of the normal payroll and the apprentice.
        m->PrepareGravacao();
        for (int col : {1, 4, 9})
            RegistraFGTSDigital(*m, col);
        m->CommitFGTSDigTrab();
    }
    std::printf("\n  FGTS Digital de %s (valores do portal ao lado do FGTS das folhas):\n",
                MesAnoTexto(kCompetencia).c_str());
    m->SelectComparacaoFolha("BDCODEMP = 1", kCompetencia);
    for (m->First(); !m->Eof(); m->Next())
        std::printf("    %3d %s CPF %s: base %10s  FGTS Digital %8s  nas folhas %8s\n", m->GetCODCOL(),
                    Coluna(m->GetNOMECOL(), 28).c_str(), m->GetCPFCOL().c_str(),
                    m->GetBASEREMUNTOTAL().ToString(2).c_str(), m->GetVALORFGTS().ToString(2).c_str(),
                    m->FN("BDFGTSFOLHA").AsCurrency().ToString(2).c_str());
    std::cout << "  (folha fgts-individualizar --competencia 202601 --sim e folha fgts-digital --competencia 202601)\n";
}

RegisterDemoSection section{98, "Individualização do FGTS de 01/2026 e FGTS Digital", ShowIndividualizacao};

} // namespace demo_individualizacao_fgts
} // namespace folha::app
