/*
 * Runs the payroll summary builder for one request and turns its results into plain lists of
 * warnings, pay items, totals and accounting records. LeResumo configures the builder, runs the
 * checks, hands over the payroll, vacation and situation queries, then reads three of the fourteen
 * data sets passed to GetClientDataSet. The INSS of the totals takes another path: InssPorGrupo
 * walks the payroll rows again and sums it by group and class. Both paths build their key with
 * GrupoDaLinha, so the amounts meet under the same group. The setup calls precede the queries,
 * whose SQL text is asked of the configured builder.
 */
#include "reports/uResumoFolha.h"

#include "payroll/normal/uFolhaNormalDBMGR.h"
#include "platform/jovconn/uConexao.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <set>
#include <tuple>

namespace folha {

namespace uResumoFolha {

// A null column counts as zero here and in Inteiro, so sums and comparisons need no null test of
// their own.
Currency Dinheiro(const Variant &v) { return v.IsNull() ? Currency() : v.AsCurrency(); }
int Inteiro(const Variant &v) { return v.IsNull() ? 0 : v.AsInteger(); }

// Fields the emission does not group by stay 0, so their rows fall into one group. With emission 0
// takers 5 and 8 of company 1 both give {1, 0, 0}; with 1 they give {1, 5, 0} and {1, 8, 0}; with
// 2 the cost centre is filled as well.
GrupoResumo GrupoDaLinha(TDAOFactory &d, int prEmissao) {
    GrupoResumo g;
    g.empresa = Inteiro(d.FN("Codigo_Empresa").Value());
    if (prEmissao >= 1)
        g.tomador = Inteiro(d.FN("Cod_Tomador").Value());
    if (prEmissao == 2)
        g.centro_custo = Inteiro(d.FN("Codigo_CC").Value());
    return g;
}

//! The month's INSS withheld per group and class: once per worker calculation, from the payroll rows.
std::map<std::pair<GrupoResumo, int>, Currency> InssPorGrupo(TFolhaNormalMGR &linhas, int prEmissao, bool pr13) {
    std::map<std::pair<GrupoResumo, int>, Currency> inss;
    std::set<std::string> vistos;
    for (linhas.First(); !linhas.Eof(); linhas.Next()) {
        // Nine columns identify a calculation. The "|" after each value keeps neighbours apart:
        // without it, 1 followed by 23 and 12 followed by 3 would give the same key.
        std::string chave;
        for (const char *c : {"Codigo_Empresa", "Codigo_Filial", "Cod_Tomador", "Codigo_CC", "Colaborador",
                              "Codigo_Colaborador", "ReferenciaAux", "Referencia_Folha", "BDCODCONTTI"})
            chave += linhas.FN(c).AsString() + "|";
        // The first row of a calculation carries its INSS into the sums and later rows with the
        // same key are skipped; otherwise the amount would be added once per repeated row.
        if (!vistos.insert(chave).second)
            continue;
        const int classe = TTotGeralEmp::ClasseDoGrupo(Inteiro(linhas.FN("Grupo_Classe").Value()),
                                                       Inteiro(linhas.FN("BDCATEGORIAESOCIAL").Value()));
        // The INSS of the payroll, as its payslip shows it: the month's (the 13th salary's paid with it stays
        // among the pay items), or the 13th salary's own.
        const Currency v = Dinheiro(linhas.FN(pr13 ? "VInss13FN" : "VInssFN").Value());
        // The amount goes under its class and again under -1, which holds the whole group.
        // LeResumo looks up the same -1 for the record of all classes together.
        inss[{GrupoDaLinha(linhas, prEmissao), classe}] += v;
        inss[{GrupoDaLinha(linhas, prEmissao), -1}] += v;
    }
    return inss;
}

Currency Col(TClientDataSet &c, const std::string &n) { return Dinheiro(c.ValorOuNulo(n)); }

// Reads the current row of the general totals, where each class has its own numbered columns.
// Class 2 takes its earnings from PROVENTOS2, while a negative k adds PROVENTOS0, PROVENTOS1 and
// so on up to ClassesTotais - 1. The group, INSS, GRRF and staff counts are left at their defaults
// for the caller to fill.
TotalResumo TotalDaClasse(TClientDataSet &c, int k) {
    TotalResumo t;
    const std::string s = k < 0 ? "" : std::to_string(k);
    auto soma = [&](const char *n) {
        if (k >= 0)
            return Col(c, n + s);
        Currency r;
        for (int i = 0; i < ClassesTotais; ++i)
            r += Col(c, n + std::to_string(i));
        return r;
    };
    // Same rule as soma, but for whole numbers: one class when k is 0 or more, the sum of the
    // classes when it is negative.
    auto qtd = [&] {
        int r = 0;
        for (int i = 0; i < ClassesTotais; ++i)
            if (k < 0 || i == k)
                r += Inteiro(c.ValorOuNulo("QUANTIDADE" + std::to_string(i)));
        return r;
    };
    t.classe = k;
    t.quantidade = qtd();
    t.proventos = soma("PROVENTOS");
    t.descontos = soma("DESCONTOS");
    // The net pay is spread over three columns of the set, and the bases and FGTS amounts below
    // are likewise split, so each total has to add its parts.
    t.liquido = soma("LIQUIDO") + soma("LIQUIDORES") + soma("LIQUIDOTRANS");
    t.base_inss = soma("BASEINSS") + soma("BASEINSS13") + soma("BASEVERDEAMARELO");
    t.base_irrf = soma("BASEIRRF");
    t.irrf = soma("VALORIRRF");
    t.base_fgts = soma("BASEGFIP8") + soma("BASEGFIP2") + soma("BASEGRRF8") + soma("BASEGRRF2");
    t.fgts = soma("VALORGFIP8") + soma("VALORGFIP2") + soma("VALORGRRF8") + soma("VALORGRRF2");
    return t;
}

} // namespace uResumoFolha

using namespace uResumoFolha;

// Any index outside 0 to 4, the -1 of the whole group included, gives "todas".
std::string NomeClasseResumo(int k) {
    switch (k) {
    case 0:
        return "empregados";
    case 1:
        return "contribuintes";
    case 2:
        return "autonomos";
    case 3:
        return "cooperados";
    case 4:
        return "outros";
    default:
        return "todas";
    }
}

Resumo LeResumo(const PedidoResumo &pr, const std::function<void(int feitos, int total)> &prProgresso) {
    const PedidoEspelho &p = pr.espelho;
    Resumo r;
    // Owner given to the builder, the managers and the data sets created below; nothing here
    // deletes them one by one. It is declared first so that it outlives every use of them in this
    // function.
    TComponent dono(nullptr);
    TRelEspelhoResumoFolhaMgr *b = TRelEspelhoResumoFolhaMgr::CreateMgr(&dono, false);
    std::string cols, cond = "COLCON.BDCODEMP = " + std::to_string(p.empresa);
    // Builds a comma-separated list, such as 3,7,12. An empty list means no employee filter: the
    // call below then passes null in place of the "in" condition.
    for (int c : p.colaboradores)
        cols += (cols.empty() ? "" : ",") + std::to_string(c);
    const std::string ref = std::to_string(p.competencia);
    // The complementary payrolls of the month complemented are of any payment month.
    const std::string refPag = p.tipo == TTipoComboCalc::ccFolhaComplementar ? "0" : ref;
    // The conditions go in wrapped in single quotes, as SQL string literals, while an absent one
    // is the bare word null. A taker of 0 or less adds no taker condition.
    b->pSetaCampos(nullptr, p.emissao, TTipoComboOrdenacao::coCodigo, "'" + cond + "'", std::to_string(p.empresa),
                   cols.empty() ? " null " : "'COLCON.BDCODCOL in (" + cols + ")'", cols, "", p.tipo, ref, "", refPag,
                   " null ", "", 0, p.tomador > 0 ? "'COLCON.BDCODTPCC = " + std::to_string(p.tomador) + "'" : "null",
                   "", "", "0");
    b->pSetFiltros(p.situacao, "", "", "", "");
    // The salary advances and the one-off payrolls are chosen by their payment dates.
    if (p.tipo == TTipoComboCalc::ccAdSalario || p.tipo == TTipoComboCalc::ccPLR) {
        // The month is held as YYYYMM: 202403 gives year 2024 and month 3.
        const int ano = p.competencia / 100, mes = p.competencia % 100;
        // The last day is the first day of the next month minus one, which takes care of month
        // lengths and leap years. For 202412 it is 1 January 2025 less a day, 31 December 2024;
        // for 202402 it is 29 February.
        const TDateTime ultimo = TDateTime::EncodeDate(mes == 12 ? ano + 1 : ano, mes == 12 ? 1 : mes + 1, 1) - 1;
        // A given payment day makes both ends of the range that same day; 0 takes the whole month,
        // from the first day to the last.
        const TDateTime de = pr.pagamento ? TDateTime::FromYYYYMMDD(pr.pagamento) : TDateTime::EncodeDate(ano, mes, 1);
        const TDateTime ate = pr.pagamento ? de : ultimo;
        char t1[32], t2[32];
        std::snprintf(t1, sizeof t1, "%04d-%02d-%02d", de.Year(), de.Month(), de.Day());
        std::snprintf(t2, sizeof t2, "%04d-%02d-%02d", ate.Year(), ate.Month(), ate.Day());
        b->pSetDatasAdiantamento(t1, t2);
    }
    b->SetResumoContabil(pr.contabil);
    b->SetSemColaborador(pr.autonomos);
    // The checks come first and never stop the summary; they are about employees.
    if (!pr.autonomos) {
        b->VerificaCalculosAnteriores();
        b->VerificaAd13EmFerias();
        b->VerificaColaboradoresSemCalculo();
    }
    // The warnings of the checks are taken and the builder's list is emptied, because the list is
    // read again after GetClientDataSet. Without the clear, these would appear twice in the
    // result.
    r.avisos = b->wAvisos;
    b->wAvisos.clear();
    b->CarregaVariosDaos();
    b->SelectDescricoesVerbas();
    TFolhaNormalMGR *linhas = TFolhaNormalMGR::CreateMgr(&dono);
    linhas->CommandText(b->getSQLResumoNovo(false, false));
    if (prProgresso)
        prProgresso(0, linhas->RecordCount());
    auto *ferias = new TSQLMGR(&dono), *situacao = new TSQLMGR(&dono);
    // The vacations and situations of the month, as the mirror reads them: the situations count the
    // employees away from work.
    ferias->CommandText(b->getSQlFerias());
    situacao->CommandText(b->getSQLSituacao());
    // Both queries are handed over before GetClientDataSet runs, since the staff figures read
    // further down come from its sets.
    b->pDadosFerias(ferias);
    b->pDadosSituacao(situacao);
    std::vector<TClientDataSet *> sets;
    // The position in this list is the parameter position in GetClientDataSet. Later code relies
    // on index 1 for the pay items, 3 for the general totals and 13 for the accounting columns, so
    // the order must not change.
    for (int i = 0; i < 14; ++i)
        sets.push_back(new TClientDataSet(&dono));
    b->GetClientDataSet(linhas, sets[0], sets[1], sets[2], sets[3], sets[4], sets[5], sets[6], sets[7], sets[8],
                        sets[9], sets[10], sets[11], sets[12], sets[13]);
    for (const std::string &a : b->wAvisos)
        r.avisos.push_back(a);
    // Pay items, two columns per row of the group.
    TClientDataSet &verbas = *sets[1];
    for (verbas.First(); !verbas.Eof(); verbas.Next()) {
        // One row can yield two items: an earning from the plain columns when xbdpro is 1, and a
        // deduction from the "_Desc" columns when xbddes is 1. A side whose flag is not 1 holds no
        // item and is skipped.
        for (const auto &[flag, suf] : {std::pair{"xbdpro", ""}, std::pair{"xbddes", "_Desc"}}) {
            if (Inteiro(verbas.ValorOuNulo(flag)) != 1)
                continue;
            const std::string s = suf;
            VerbaResumo v;
            v.grupo = GrupoDaLinha(verbas, p.emissao);
            // The order has no "_Desc" twin, so both items of a row share it.
            v.ordem = Inteiro(verbas.ValorOuNulo("bdOrdem"));
            v.verba = Inteiro(verbas.ValorOuNulo("Codigo_Verba" + s));
            v.descricao = verbas.ValorOuNulo("Descricao_Verba" + s).AsString();
            v.provento = s.empty();
            v.tipo_codigo = Inteiro(verbas.ValorOuNulo("Tipo_Codigo_Verba" + s));
            v.referencia = verbas.ValorOuNulo("Referencia_Verba" + s).AsFloat();
            v.valor = Dinheiro(verbas.ValorOuNulo("Valor_Verba" + s));
            r.verbas.push_back(std::move(v));
        }
    }
    // Sorts by group, then earnings before deductions, then order. The provento fields are swapped
    // between the two sides because false sorts before true; the swap puts the earnings first. The
    // stable sort keeps the set's order among ties.
    std::stable_sort(r.verbas.begin(), r.verbas.end(), [](const VerbaResumo &a, const VerbaResumo &b) {
        return std::tie(a.grupo, b.provento, a.ordem) < std::tie(b.grupo, a.provento, b.ordem);
    });
    // General totals per group: one record per class with workers, then the group's whole.
    const bool de13 = p.tipo == TTipoComboCalc::cc13Salario || p.tipo == TTipoComboCalc::ccAd13Salario ||
                      p.tipo == TTipoComboCalc::ccComp13Salario;
    // Moves the cursor of linhas, so it has to come after the builder has finished with the rows.
    const auto inss = InssPorGrupo(*linhas, p.emissao, de13);
    TClientDataSet &geral = *sets[3];
    for (geral.First(); !geral.Eof(); geral.Next()) {
        const GrupoResumo g = GrupoDaLinha(geral, p.emissao);
        for (int k = 0; k < ClassesTotais; ++k) {
            TotalResumo t = TotalDaClasse(geral, k);
            // A class without workers, earnings and deductions gets no record, even if one of its
            // bases is filled.
            if (t.quantidade == 0 && t.proventos == Currency() && t.descontos == Currency())
                continue;
            t.grupo = g;
            // A key that is absent leaves the INSS at zero.
            if (auto it = inss.find({g, k}); it != inss.end())
                t.inss = it->second;
            r.totais.push_back(t);
        }
        // The whole group is recorded after its classes, and without the emptiness test, so each
        // row of the set gives at least this record.
        TotalResumo t = TotalDaClasse(geral, -1);
        t.grupo = g;
        if (auto it = inss.find({g, -1}); it != inss.end())
            t.inss = it->second;
        // These columns carry no class number, which is why the counts, the workers away and the
        // GRRF are filled in the -1 record alone.
        t.ativos = Inteiro(geral.ValorOuNulo("ATIVOS"));
        t.admitidos = Inteiro(geral.ValorOuNulo("ADMITIDOS"));
        t.demitidos = Inteiro(geral.ValorOuNulo("DEMITIDOS"));
        t.transferidos = Inteiro(geral.ValorOuNulo("TRANSFERIDOS"));
        for (const char *n : {"SITACTRAB", "SITMATERNIDADE", "SITMILITAR", "SITDOENCA", "SITOUTRAS"})
            t.afastados += Inteiro(geral.ValorOuNulo(n));
        t.grrf = Col(geral, "ValorGRRF8Total") + Col(geral, "ValorGRRF2Total");
        r.totais.push_back(t);
    }
    if (pr.contabil) {
        TClientDataSet &c = *sets[13];
        for (c.First(); !c.Eof(); c.Next()) {
            // Each row of the accounting set is unfolded into up to five records, one per
            // accounting group.
            for (int t = 1; t <= 5; ++t) {
                ContabilResumo k;
                k.grupo = GrupoDaLinha(c, p.emissao);
                k.tipo_folha = t;
                // The code passed stands for the accounting group; the call is made for the
                // description it leaves in k.descricao.
                TRelEspelhoResumoFolhaMgr::GrupoContabil(t == 1   ? "0"
                                                         : t == 2 ? "7.001"
                                                         : t == 3 ? "0.100"
                                                         : t == 4 ? "7.010"
                                                                  : "7.050",
                                                         k.descricao);
                const std::string ts = std::to_string(t);
                // Column names end in two digits, the one of this loop and then the accounting
                // group. For t = 2 the earnings are PROVENTOS02 + PROVENTOS12 + PROVENTOS22 +
                // PROVENTOS32.
                for (const char *d : {"0", "1", "2", "3"}) {
                    const std::string kt = d + ts;
                    k.proventos += Col(c, "PROVENTOS" + kt);
                    k.descontos += Col(c, "DESCONTOS" + kt);
                    k.base_inss += Col(c, "BASEINSS" + kt) + Col(c, "BASEINSS13" + kt);
                    k.base_irrf += Col(c, "BASEIRRF" + kt);
                    k.irrf += Col(c, "VALORIRRF" + kt);
                    k.base_pis += Col(c, "BASEPIS" + kt);
                    k.pis += Col(c, "VALORPIS" + kt);
                    // The FGTS goes to a different field for groups 1, 2 and 5, and groups 3 and 4
                    // take none. For t = 1 the columns run from VALORGFIP801 to VALORGFIP831.
                    if (t == 1)
                        k.fgts_sefip += Col(c, std::string("VALORGFIP8") + d + "1");
                    if (t == 2)
                        k.fgts_guia += Col(c, std::string("VALORGRRF8") + d + "2");
                    if (t == 5)
                        k.fgts_guia13 += Col(c, std::string("VALORGRRF8") + d + "5");
                }
                // Derived here, after the loop has completed both sums.
                k.liquido = k.proventos - k.descontos;
                // The fines and the guide total have one column per group, without the first
                // digit, so they are read once, outside the loop.
                if (t == 2 || t == 5) {
                    k.multa10 = Col(c, "ValorGRRF810" + ts);
                    k.multa40 = Col(c, "ValorGRRF840" + ts);
                    k.total_guia = Col(c, "ValorGRRF8Total" + ts);
                }
                if (t <= 3) {
                    k.credito_empregados = Col(c, "ValorCredTrab_Col" + ts);
                    k.credito_contribuintes = Col(c, "ValorCredTrab_Aut" + ts);
                }
                const Currency zero;
                // These eight amounts decide whether the record is kept. A group with nothing but
                // bases, IRRF or PIS is left out.
                if (k.proventos != zero || k.descontos != zero || k.fgts_sefip != zero || k.fgts_guia != zero ||
                    k.fgts_guia13 != zero || k.total_guia != zero || k.credito_empregados != zero ||
                    k.credito_contribuintes != zero)
                    r.contabil.push_back(k);
            }
        }
    }
    // Closes the progress at its full count; this function reports just the start and the end.
    if (prProgresso)
        prProgresso(linhas->RecordCount(), linhas->RecordCount());
    return r;
}

} // namespace folha
