#pragma once
// A small interpreter for the formula tests: it answers the names the formula corpus needs from a
// table, the sums "so", the calendar names and, for the web-HR import functions, an echo of the call
// ("GetNomMed('1','2')"), so that a test sees exactly which arguments reached the resolver.
#include "platform/StringUtils.h"
#include "platform/jovcomp/ParserFormulaJOV.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace folha::formula_test {

class TestParser : public TParserFormulaJOV {
public:
    TestParser() {
        using namespace std::string_literals;
        values["salmes"] = Variant(Currency::FromUnits(3000));
        values["diasmes"] = Variant(30);
        values["diastrab"] = Variant(15);
        values["folhanormal"] = Variant(true);
        values["ferias"] = Variant(false);
        values["competenciaadmissao"] = Variant(202103);
        values["admissao"] = Variant(TDateTime::EncodeDate(2021, 3, 15));
        items[100] = Currency::FromUnits(100);
        items[200] = Currency::FromUnits(50);
        items[900] = Currency::FromUnits(25);
    }

    bool GetValue(const std::string &name, Variant &value, TArgs &args) override {
        std::string key = LowerCase(name);
        asked.push_back(key);
        if (auto it = values.find(key); it != values.end()) {
            value = it->second;
            return true;
        }
        if (auto it = hooks.find(key); it != hooks.end()) {
            value = it->second(args);
            return true;
        }
        if (key == "so") { // sum of the pay items whose codes are the arguments
            Currency sum;
            for (int i = 0; i < args.Count(); ++i)
                sum += items[args[i].AsInteger()];
            value = Variant(sum);
            return true;
        }
        if (key == "dia" || key == "mes" || key == "ano") {
            TDateTime d = args[0].AsDateTime();
            value = Variant(key == "dia" ? d.Day() : key == "mes" ? d.Month() : d.Year());
            return true;
        }
        if (key == "totpro") { // follows what was calculated so far: a new value on every use
            value = Variant(++totpro);
            return true;
        }
        if (key == "boom") {
            ++boom_calls;
            throw EDadosInvalidos("boom foi avaliado");
        }
        if (key == "correcaoaliqpensaon") {
            if (args.Count() < 2)
                throw EDadosInvalidos("Falta de parâmetros");
            value = Variant(args[0].AsCurrency() * args[1].AsCurrency());
            return true;
        }
        if (key == "gettipodescontofalta") { // replaces an empty argument in the call's own list
            if (args[0].AsString().empty())
                args[0] = Variant(1);
            value = args[0];
            return true;
        }
        if (key == "getsiglauf") {
            value = Variant(args[0].AsInteger() == 35 ? "SP" : "??");
            return true;
        }
        if (key == "getcodufpelasigla") {
            value = Variant(args[0].AsString() == "SP" ? 35 : 0);
            return true;
        }
        if (key == "src") { // the source texts of the arguments
            std::string out;
            for (int i = 0; i < args.Count(); ++i)
                out += (i ? "|" : "") + std::string(args.SourceText(i));
            value = Variant(out);
            return true;
        }
        if (StartsText("get", key) || StartsText("converte", key) || key == "diasestabilidaderedsusp" ||
            key == "soclass" || key == "percsindape" || key == "mediaferiasproporc") {
            value = Variant(name + GetArgsToStringSql(args)); // echo of the call as it arrived
            return true;
        }
        return TParserFormulaJOV::GetValue(name, value, args);
    }

    using TParserFormulaJOV::CurrentContext;

    std::map<std::string, Variant> values;
    std::map<std::string, std::function<Variant(TArgs &)>> hooks;
    std::map<int, Currency> items;
    std::vector<std::string> asked;
    int totpro = 0;
    int boom_calls = 0;
};

//! Evaluates a formula as the payroll interpreter does (Run on the source) and returns the result.
inline Variant RunFormula(TParserFormulaJOV &p, const std::string &text) {
    p.Source = text;
    p.Run(1, "202401", "01/01/2024", "31/01/2024", 6);
    return p.FVResult;
}

} // namespace folha::formula_test
