// What else a stored employee's payroll leaves behind with the batch: the averages-plan items paid at a
// termination and the record lines of the contracts the employee was transferred to after the month.
#include "engine/uMedias.h"
#include "foundation/uCalcPeriodos.h"
#include "payroll/normal/uCalculo_FolhaNormal.h"
#include "payroll/normal/uQRHF_EMP_TMEDIASPAGASDBMGR.h"
#include "platform/Referencia.h"
#include "platform/jovconn/uConexao.h"
#include "platform/ombrel/uVerbasCalc.h"

#include <algorithm>
#include <array>
#include <set>
#include <tuple>
#include <utility>
#include <vector>

namespace folha {

// Walks the periods held by the averages object and records one row for each period flagged
// FMaiorPeriodo, keyed by company, employee, the period's plan and its item within that plan.
// Without the manager, the averages or their periods it leaves quietly.
void TCalculo_FolhaNormal::RegistraMediasPagas() {
    if (!FDaoMediasPagas || !FMedias || !FMedias->CalcPeriodos())
        return;
    // The table structure is loaded only while the manager has no fields, because RegistraPaga
    // needs the columns to exist.
    if (FDaoMediasPagas->FieldCount() == 0)
        FDaoMediasPagas->CarregaEstruturaTabela("");
    const TCalcPeriodos &periodos = *FMedias->CalcPeriodos();
    for (int i = 0; i < periodos.Count(); ++i) {
        TPeriodo *p = periodos.GetItem(i);
        if (p && p->FMaiorPeriodo)
            FDaoMediasPagas->RegistraPaga(GetCODEMP(), GetCODCOL(), p->GetPlanoMediasSind(), p->FCodItemSind);
    }
}

namespace registros {
//! A monthly record card: its table, the view of its classification prefixes and its column suffix.
struct TFicha {
    const char *tabela, *visao, *sufixo;
};
// The suffix completes the column names of each card: BDREF plus FRV gives BDREFFRV. The position
// in this array is also the index of the card's prefixes in GravaFichasTransferidosMesPosterior.
constexpr std::array<TFicha, 4> kFichas{{{"QRHF_EMP_TFICHARV", "VW_QRH_BASE_TVERBAS_FICHA_RV", "FRV"},
                                         {"QRHF_EMP_TFICHAHE", "VW_QRH_BASE_TVERBAS_FICHA_HE", "FHE"},
                                         {"QRHF_EMP_TFICHAHN", "VW_QRH_BASE_TVERBAS_FICHA_HN", "FHN"},
                                         {"QRHF_EMP_TFICHAOUTRAS", "VW_QRH_BASE_TVERBAS_FICHA_OUT", "FOT"}}};

std::vector<std::string> Prefixos(const TFicha &prFicha) {
    std::vector<std::string> r;
    TSQLMGR::Emprestimo q;
    q->CommandText(std::string("select distinct BDCLAVER from ") + prFicha.visao);
    for (q->First(); !q->Eof(); q->Next())
        r.push_back(q->FN("BDCLAVER").AsString());
    std::sort(r.begin(), r.end());
    return r;
}
} // namespace registros

// Gives the contract an employee was moved to after the reference month, or {0, 0} when there is
// no such transfer. The transfers of all employees are read in one query and kept until
// FReferencia changes.
std::pair<int, int> TCalculo_FolhaNormal::TransferidoDepois(int prCodEmp, int prCodCol) {
    if (!FTransferidosDepois || FRefTransferidosDepois != FReferencia) {
        // The map is created before the query so that a month without transfers leaves it empty
        // but present, and the query is not repeated for each employee.
        FTransferidosDepois.emplace();
        FRefTransferidosDepois = FReferencia;
        // In transfer order, so that each contract keeps its first transfer after the month.
        for (const auto &r : ConexaoAtual()
                                 ->Query("select BDCODEMPORIG, BDCODCOLORIG, BDCODEMPDEST, BDCODCOLDEST from "
                                         "QRH_EMP_TTRANSCOL where BDCODEMPDEST is not null and BDDATATRF > ? "
                                         "order by BDDATATRF, BDCODTRANS",
                                         {Variant(UltimoDiaMes(FReferencia))})
                                 .rows)
            FTransferidosDepois->emplace(std::make_pair(r[0].AsInteger(), r[1].AsInteger()),
                                         std::make_pair(r[2].AsInteger(), r[3].IsNull() ? 0 : r[3].AsInteger()));
    }
    const auto it = FTransferidosDepois->find({prCodEmp, prCodCol});
    return it == FTransferidosDepois->end() ? std::make_pair(0, 0) : it->second;
}

// Returns the statements without running them; the list is empty when the contract was not
// transferred after the month. A chain A to B to C gives statements for B and for C, none for A
// itself.
std::unique_ptr<TListaScript> TCalculo_FolhaNormal::GravaFichasTransferidosMesPosterior(int prCodEmp, int prCodCol) {
    using registros::kFichas;
    auto lista = std::make_unique<TListaScript>();
    std::array<std::vector<std::string>, kFichas.size()> prefixos;
    bool lidos = false;
    // Lines copied by a transfer are told apart by type 9999 and CC qualifier 0.
    std::set<std::pair<int, int>> visitados{{prCodEmp, prCodCol}};
    int emp = prCodEmp, col = prCodCol;
    while (emp > 0 && col > 0) {
        std::tie(emp, col) = TransferidoDepois(emp, col);
        // A chain that comes back to a contract already visited ends there.
        if (emp <= 0 || col <= 0 || !visitados.insert({emp, col}).second)
            break;
        // The prefixes are read at the first destination found and reused for the next ones, so an
        // employee without transfers costs no reading of the four views.
        if (!lidos) {
            for (size_t k = 0; k < kFichas.size(); ++k)
                prefixos[k] = registros::Prefixos(kFichas[k]);
            lidos = true;
        }
        const std::vector<Variant> destino{Variant(emp), Variant(col), Variant(FReferencia)};
        // The deletes go into the list before the inserts of the same destination. They clear
        // lines of an earlier calculation whose item is no longer in the payroll, which the upsert
        // below would leave in place.
        for (const auto &f : kFichas) {
            const std::string s = f.sufixo;
            lista->Add(std::string("delete from ") + f.tabela + " where BDCODEMP = ? and BDCODCOL = ? and BDREF" + s +
                           " = ? and BDTIPO" + s + " = 9999 and BDCC" + s + " = 0",
                       destino);
        }
        for (const auto &v : *FVerbas) {
            for (size_t k = 0; k < kFichas.size(); ++k) {
                const auto &ps = prefixos[k];
                // An item goes to each card that has a prefix matching its classification, so it
                // may be written to several cards or to none.
                if (std::none_of(ps.begin(), ps.end(), [&](const std::string &p) { return v->ClaVer(p.c_str()); }))
                    continue;
                const std::string s = kFichas[k].sufixo;
                // The matching columns are the whole key of the line, so running the script again
                // updates the reference and value instead of adding a second line.
                lista->Add(std::string("update or insert into ") + kFichas[k].tabela +
                               " (BDCODEMP, BDCODCOL, BDCODVER, BDREF" + s + ", BDTIPO" + s + ", BDCC" + s +
                               ", BDVREF" + s + ", BDVVAL" + s + ") values (?, ?, ?, ?, 9999, 0, ?, ?) matching " +
                               "(BDCODEMP, BDCODCOL, BDCODVER, BDREF" + s + ", BDTIPO" + s + ", BDCC" + s + ")",
                           {Variant(emp), Variant(col), Variant(v->wVerba), Variant(FReferencia),
                            Variant(v->wRef.ToDouble()), Variant(v->wValor)});
            }
        }
    }
    return lista;
}

} // namespace folha
