#pragma once

// The drills generated from a grammar table; never stored.
enum class TableExerciseType { fillIn, options };
