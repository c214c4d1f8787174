// Demo section: averages of variable pay. The demo union's averages plan (overtime with its paid rest,
// night additional and commissions over 12 months, overtime also over its 6 highest months) applied to
// the 2025 variable pay of three demo employees: the 13th-salary averages of December 2025 (January to
// November) and the averages of the vacation of their current acquisition period (the 12 months
// before December), with the months that count and what the plan or the data lacked.
#include "Command.h"
#include "DemoCalculo.h"

#include "engine/uCalculo.h"
#include "engine/uMedias.h"
#include "foundation/uAquisicaoDoMes.h"
#include "foundation/uMediasSindDBMGR.h"
#include "platform/Referencia.h"
#include "platform/StringUtils.h"
#include "platform/jovconn/uConexao.h"

#include <algorithm>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

namespace folha::app {
namespace demo_medias {

//! The demo calculation, reading the launch entries of the 12 months before its month.
class TCalculoDemoMedias final : public TCalculoDemoBase {
public:
    explicit TCalculoDemoMedias(TComponent *owner) : TCalculoDemoBase(owner) {}
    std::string ClassName() const override { return "TCalculoDemoMedias"; }
    bool SelectPeriodoMedias(const std::string &, const std::string &, const TParCalculo &, TDateTime &prFim,
                             TDateTime &prIni) override {
        prIni = PrimeiroDiaMes(IncReferencia(FReferencia, -12));
        prFim = UltimoDiaMes(IncReferencia(FReferencia, -1));
        return true;
    }
};

struct TipoMedia {
    int codigo;
    std::string descricao;
};

std::vector<TipoMedia> TiposDeMedia() {
    std::vector<TipoMedia> tipos;
    std::unique_ptr<TTipoMediaSindMGR> q(TTipoMediaSindMGR::CreateMgr(nullptr));
    q->Select_Consulta("");
    for (q->First(); !q->Eof(); q->Next())
        tipos.push_back({q->FieldByName("BDCODTMS").AsInteger(), q->FieldByName("BDDESCTMS").AsString()});
    return tipos;
}

//! The months of a period, "MM/AAAA" for those that count, in parentheses for those that do not.
std::string Meses(TPeriodo &prPeriodo) {
    prPeriodo.OrdenaAnoMes();
    std::string texto;
    for (int i = prPeriodo.CountAnoMes() - 1; i >= 0; --i) {
        const TVerbasPeriodo &m = *prPeriodo.GetAnoMesIndex(i);
        const std::string mes = std::to_string(m.AnoMes() % 100);
        texto += (texto.empty() ? "" : " ") + (m.FInclMes ? mes : "(" + mes + ")");
    }
    return texto;
}

void ShowMedias() {
    if (!ConexaoAtual())
        return;
    const int referencia = 202512;
    const std::vector<TipoMedia> tipos = TiposDeMedia();
    TComponent owner;
    std::unique_ptr<TCalculoDemoMedias> calculo(TCalculo::Create<TCalculoDemoMedias>(&owner));
    calculo->Select_Calc(&owner, referencia, "BDCODEMP = 1", "BDCODCOL in (1, 2, 3)", nullptr, TParCalculo{},
                         TDateTime(), TDateTime());
    std::cout << "  Médias de variáveis em " << calculo->GetReferenciaStr()
              << " (13º salário: janeiro a novembro; férias: 12 meses antes de dezembro)\n";
    for (calculo->First(); !calculo->Eof(); calculo->Next()) {
        TMedias &medias = *calculo->FMedias;
        TListPerAqui aquisicoes;
        const TPerAqui aquisicao = AquisicaoDoMes(calculo->GetDATAADMCOL(), referencia);
        aquisicoes.Add(aquisicao);
        medias.SetListaPeriodosAquisitivos(&aquisicoes);
        medias.Calcula({TTipoCalculoPeriodo::tcpDecimoTerc, TTipoCalculoPeriodo::tcpFeriasProp});
        std::cout << "\n  Colaborador " << calculo->GetCODCOL() << " - " << calculo->GetNOMCOL()
                  << " (período aquisitivo " << FormatDateTime("dd/mm/yyyy", aquisicao.FPerAquiIni) << " a "
                  << FormatDateTime("dd/mm/yyyy", aquisicao.FPerAquiFim) << ")\n";
        std::cout << "  " << Coluna("Tipo de média", 26) << Coluna("13º salário", 14) << "Férias\n";
        for (const auto &t : tipos)
            std::cout << "  " << Coluna(std::to_string(t.codigo) + " " + t.descricao, 26)
                      << Coluna(medias.GetMedia13Salario(t.codigo).ToString(2), 14)
                      << medias.GetMediaFeriasProporcionais(t.codigo).ToString(2) << "\n";
        std::cout << "  Períodos que respondem (meses entre parênteses não contam):\n";
        for (int i = 0; i < medias.CalcPeriodos()->Count(); ++i) {
            TPeriodo &p = *medias.CalcPeriodos()->GetItem(i);
            if (!p.FMaiorPeriodo)
                continue;
            std::cout << "    item " << p.FCodItemSind << ", tipo " << p.GetCodTipoMediaSind() << ", "
                      << FormatDateTime("dd/mm/yyyy", p.GetDataInicio()) << " a "
                      << FormatDateTime("dd/mm/yyyy", p.GetDataFinal()) << ", divisão " << p.GetDivisao() << ": "
                      << Meses(p) << "\n";
        }
        for (const auto &aviso : medias.Avisos())
            std::cout << "  Atenção: " << aviso << "\n";
        medias.Clear();
    }
    calculo->FreeCalc();
}

RegisterDemoSection section{50, "Médias de variáveis", ShowMedias};

} // namespace demo_medias
} // namespace folha::app
