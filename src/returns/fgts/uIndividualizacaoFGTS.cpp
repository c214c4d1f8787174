// The FGTS individualisation of a month over companies.
#include "returns/fgts/uIndividualizacaoFGTS.h"

#include "platform/Rounding.h"
#include "platform/jovcomp/uCondicaoCodigos.h"
#include "returns/fgts/uIndividualizaFGTSDBMGR.h"

#include <map>
#include <memory>
#include <tuple>

namespace folha {

namespace {

// Runs the individualisation of a month and reports it per company. Executa reads the selection
// into totals, lets the engine rewrite the values company by company, then selects and reads
// again, so that the result sets the stored values before and after side by side. One manager
// serves both readings and the engine, and they share its cursor, so the order of these steps
// matters.
const char *const kBases[] = {"BDBFGTSFN", "BDBFGTSFE", "BDBFGTS13FN", "BDBFGTSA13", "BDBFGTSS13"};
// The value columns of the same five kinds. Their sum gives both the before and the after figure,
// so a kind missing here would be missing from both.
const char *const kValores[] = {"BDFGTSFN", "BDVFGTSFE", "BDFGTS13FN", "BDFGTSA13", "BDFGTSS13"};

//! What the selection holds: per company its rates in order of appearance, per employee and taker the
//! values by kind.
struct TLeitura {
    std::map<int, std::vector<TTotalPercentualFGTS>> Percentuais;
    std::vector<int> Empresas; //!< in the order of the selection
    // Keyed by company, employee and taker, in that order.
    std::map<std::tuple<int, int, int>, TFGTSColaborador> Colaboradores;
};

// Walks the selection to its end and leaves the cursor there; whoever uses it next must call
// First.
TLeitura Le(TIndividualizaFGTSMGR &prSel, int prRef) {
    TLeitura l;
    for (prSel.First(); !prSel.Eof(); prSel.Next()) {
        // Skipped before anything is recorded, so a company with only such rows does not appear in
        // the reading at all.
        if (TIndSefip::LinhaGRRF(prSel, prRef))
            continue;
        const int emp = prSel.FN("BDCODEMP").AsInteger();
        const Currency perc = prSel.FN("BDPERCFGTSCOL").AsCurrency();
        auto [it, nova] = l.Percentuais.try_emplace(emp);
        if (nova)
            l.Empresas.push_back(emp);
        TTotalPercentualFGTS *t = nullptr;
        for (TTotalPercentualFGTS &x : it->second)
            if (x.Percentual == perc)
                t = &x;
        // Adding a rate can move the vector's elements, so the pointer is taken after the push and
        // used for this row only.
        if (!t) {
            it->second.push_back({perc, {}, {}, {}, {}});
            t = &it->second.back();
        }
        for (const char *b : kBases)
            t->Base += prSel.FN(b).AsCurrency();
        for (const char *v : kValores)
            t->FGTSAntes += prSel.FN(v).AsCurrency();
        const int col = prSel.FN("BDCODCOL").AsInteger(), tpcc = prSel.FN("BDCODTPCC").AsInteger();
        // Created with zeros on first use, then added to, since an employee may have a row per
        // cost centre under one taker.
        TFGTSColaborador &c = l.Colaboradores[{emp, col, tpcc}];
        c.CodCol = col;
        c.CodTPCC = tpcc;
        c.FN += prSel.FN("BDFGTSFN").AsCurrency();
        c.FE += prSel.FN("BDVFGTSFE").AsCurrency();
        c.FGTS13FN += prSel.FN("BDFGTS13FN").AsCurrency();
        c.A13 += prSel.FN("BDFGTSA13").AsCurrency();
        c.S13 += prSel.FN("BDFGTSS13").AsCurrency();
    }
    // Applied to the finished sums, not row by row: three rows of 10.10 at 8 % would be cut to
    // 0.80 each, 2.40 in all, while 30.30 gives 2.42.
    for (auto &[emp, percentuais] : l.Percentuais)
        for (TTotalPercentualFGTS &t : percentuais)
            t.FGTSCalculado = MulDiv(t.Base, t.Percentual, Currency::FromUnits(100), 2, RoundingMode::TowardZero);
    return l;
}

} // namespace

TResultadoIndividualizacaoFGTS TIndividualizacaoFGTS::Executa(int prRef, const std::vector<int> &prEmpresas,
                                                              TfrStatusProcesso *prStatus) {
    const std::string cond = CondicaoDosCodigos(prEmpresas, "BDCODEMP");
    std::unique_ptr<TIndividualizaFGTSMGR> sel(TIndividualizaFGTSMGR::CreateMgr(nullptr));
    sel->SelectProcessoWithCount(cond, prRef);
    TResultadoIndividualizacaoFGTS r;
    r.Competencia = prRef;
    r.Linhas = sel->Count();
    // Must be read before the engine runs, which changes the stored values.
    const TLeitura antes = Le(*sel, prRef);

    std::map<int, TEmpresaIndividualizada> feitas;
    {
        TIndSefip engine(nullptr, sel.get(), prRef);
        TfrStatusProcesso *status = prStatus;
        sel->First();
        // The loop has no Next of its own: Individualiza moves the cursor on past the rows it
        // handles, and the loop depends on that to end.
        while (!sel->Eof()) {
            const int emp = sel->FN("BDCODEMP").AsInteger();
            TEmpresaIndividualizada &e = feitas[emp];
            e.Empresa = emp;
            // Taken before Individualiza, because GetCODREC reads the current row and the cursor
            // will have moved afterwards.
            e.CodigoRecolhimento = sel->GetCODREC();
            engine.Individualiza(status, 0);
            e.TextoLog = engine.TextoLog();
            // Only the codes are known here; the amounts stay zero until the second reading fills
            // them.
            for (const TValoresGravadosFGTS &g : engine.Gravados())
                e.Colaboradores.push_back({g.CodCol, g.CodTPCC, {}, {}, {}, {}, {}});
        }
    }

    // What the payrolls store now, read again.
    sel->SelectProcessoWithCount(cond, prRef);
    const TLeitura depois = Le(*sel, prRef);
    // Follows the first reading, so the result keeps the order of the selection and leaves out
    // companies with no row counted there.
    for (int emp : antes.Empresas) {
        TEmpresaIndividualizada e = feitas[emp];
        e.Empresa = emp;
        e.Percentuais = antes.Percentuais.at(emp);
        // The second reading's FGTSAntes is what is stored after the run. A rate no longer found
        // keeps FGTSDepois at zero.
        if (auto it = depois.Percentuais.find(emp); it != depois.Percentuais.end())
            for (TTotalPercentualFGTS &t : e.Percentuais)
                for (const TTotalPercentualFGTS &d : it->second)
                    if (d.Percentual == t.Percentual)
                        t.FGTSDepois = d.FGTSAntes;
        for (TFGTSColaborador &c : e.Colaboradores)
            if (auto it = depois.Colaboradores.find({emp, c.CodCol, c.CodTPCC}); it != depois.Colaboradores.end())
                c = it->second;
        r.Empresas.push_back(std::move(e));
    }
    return r;
}

// Looks at the month alone, without the condition on the rate, so it can list a company for which
// Executa finds no rows. The codes come distinct and ascending.
std::vector<int> TIndividualizacaoFGTS::EmpresasComFolha(int prRef, const std::vector<int> &prEmpresas) {
    TSQLMGR::Emprestimo q;
    std::string sql = "select distinct F.BDCODEMP from VW_QRHF_FGTS_INDIVIDUALIZACAO F where F.BDREF = ?";
    const std::string cond = CondicaoDosCodigos(prEmpresas, "F.BDCODEMP");
    if (!cond.empty())
        sql += " and " + cond;
    q->CommandText(sql + " order by 1", {Variant(prRef)});
    std::vector<int> r;
    for (q->First(); !q->Eof(); q->Next())
        r.push_back(q->FN("BDCODEMP").AsInteger());
    return r;
}

} // namespace folha
