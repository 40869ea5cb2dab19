// The queueing formulas a staffing question starts from: Erlang C (M/M/n, nobody gives up) and
// Erlang A (M/M/n+M, callers who hang up after an exponential patience), with the share of
// calls answered within a target wait, the share that gives up and the mean wait. Computed so
// that they stay exact for large centres: the Erlang B recursion, the queue's distribution in
// logarithms, and the waiting-time distribution by uniformisation (sums of positive terms only).
#pragma once

#include <optional>

struct TErlangFigures {
    double WithinOfAnswered = 0;  // of the answered calls, the share answered within the target
    double WithinOfOffered = 0;   // of all calls, the share answered within the target
    double Abandon = 0;           // of all calls, the share that gives up
    double MeanWait = 0;          // of all calls, those who give up included
};

// Erlang B blocking probability and Erlang C probability of waiting for N servers at offered
// load A = lambda / mu (Erlang C is 1 when A >= N).
double ErlangB(int N, double A);
double ErlangCWaiting(int N, double A);

// Arrivals at rate Lambda, service at rate Mu per server, N servers, target wait T. Erlang C:
// none when Lambda / Mu >= N (the queue grows without end).
std::optional<TErlangFigures> ErlangC(double Lambda, double Mu, int N, double T);
// Erlang A: patience exponential with rate Theta > 0; stable for every load.
TErlangFigures ErlangA(double Lambda, double Mu, double Theta, int N, double T);
